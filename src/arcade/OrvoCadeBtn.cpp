/*
 * Fills one game card from its data and passes a press on to the arcade. Initialize stores the
 * data and draws from it; the arcade can later change data.isInstalled and call
 * RefreshGameButtonData alone. Any of the component pointers may be null, and that part of the
 * card is then skipped.
 */
#include "arcade/OrvoCadeBtn.h"

#include "arcade/OrvoCadeBtnTag.h"
#include "arcade/ZOrvoCade.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platformservices/HouseAdCatalog.h"

namespace {

const engine::Color kNotAvailableTint{0.5f, 0.5f, 0.5f, 1.f};

}  // namespace

void OrvoCadeBtn::Initialize(OrvocadeData p_data) {
    if (p_data.Tag == ZOrvoCade::kTagNotAvailable) {
        if (m_ButtonComponent) {
            m_ButtonComponent->interactable = false;
        }
        if (m_ImageComponent) {
            m_ImageComponent->SetColor(kNotAvailableTint);
        }
    }
    data = std::move(p_data);
    if (m_ImageComponent) {
        m_ImageComponent->sprite = host().resources().Get<engine::Sprite>(
            std::string(platformservices::HouseAdCatalog::kIconFolder) + data.GameName);
    }
    if (m_NameText) {
        m_NameText->SetText(data.Title);
    }
    RefreshGameButtonData();
}

void OrvoCadeBtn::RefreshGameButtonData() {
    if (!gameTag) {
        return;
    }
    gameTag->gameObject().SetActive(!data.isInstalled);
    // A tag of 0 or -1 picks no style, so the badge shows with the look it already had.
    if (!data.isInstalled && data.Tag >= 1) {
        gameTag->Initialize(data.Tag);
    }
}

void OrvoCadeBtn::ButtonPressed() {
    // The arcade ignores this while its panel is sliding.
    ZOrvoCade::Instance()->LoadApp(data.BundleId);
}

void OrvoCadeBtn::RemapReferences(const engine::CloneMap& map) {
    // The data member holds no pointers and needs no remapping.
    engine::Remap(gameTag, map);
    engine::Remap(m_ButtonComponent, map);
    engine::Remap(m_ImageComponent, map);
    engine::Remap(m_NameText, map);
}

/*
 * Forwards the pointer events of a UI button to the panel at the root of its hierarchy. OnStart
 * looks both up and adds two listeners; from then on each event passes this button along, so the
 * panel can tell its buttons apart.
 */
#include "app/ZButton.h"

#include "app/ZAudioMgr.h"
#include "app/ZGameScene.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <spdlog/spdlog.h>

void ZButton::OnStart() {
    m_buttonRootScene = transform().root().gameObject().GetComponent<ZGameScene>();
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) {
        spdlog::warn("ZButton: '{}' has no button to listen to", gameObject().name());
        return;
    }
    button->onPointerDown.AddListener([this] { ReportDown(); });
    button->onClick.AddListener([this] { ReportUp(); });
}

void ZButton::ReportDown() {
    if (!m_buttonRootScene) {
        return;
    }
    m_buttonRootScene->OnButtonDown(this);
    if (m_audioSFX) {
        // Null once the audio service is gone; the press is then silent.
        if (ZAudioMgr* audio = ZAudioMgr::Instance()) {
            audio->PlaySFX(m_audioSFX);
        }
    }
}

void ZButton::ReportUp() {
    if (m_buttonRootScene) {
        m_buttonRootScene->OnButtonUp(this);
    }
}

void ZButton::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_buttonRootScene, map);
}

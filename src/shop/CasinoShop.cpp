/*
 * Runs the skin roulette as a chain of delayed steps over the skins not owned yet. SetupScene must
 * first fill two parallel lists, in which one position means the same skin's bottle and button.
 * StartRoullete takes the payment and starts Iterate, which schedules itself until the step count
 * started by StopRoullete reaches TARGET_INDEX. HighlightCharacter then shows the win, and the
 * player ends the spin with Accept or goes round again with Reroll. Ownership is handed to the
 * game only in Accept; until then the win is just displayed.
 */
#include "shop/CasinoShop.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/BirdOwnership.h"
#include "ui/Widgets.h"
#include "ui/ZRotator.h"

#include <string>

CasinoShop* CasinoShop::instance = nullptr;

namespace {

const engine::Color kOwnedColor{1.f};
const engine::Color kUnownedColor{0.f, 0.f, 0.f, 1.f};
constexpr float kPulse = 0.2f;

using widgets::Show;

}  // namespace

void CasinoShop::OnCreate() {
    instance = this;
    m_speed = kFreeSpeed;
    TARGET_INDEX = 0;
    m_listOfBottlesToIterate.reserve(m_objectBottles.size());
    m_listOfButtonsToIterate.reserve(m_listOfButtons.size());
}

void CasinoShop::OnDestroy() {
    // Another scene may have taken over `instance` since, and it must not be cleared then.
    if (instance == this) {
        instance = nullptr;
    }
}

void CasinoShop::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}

void CasinoShop::ShowOwnership(engine::GameObject& bottle, bool owned) {
    if (auto* image = bottle.GetComponent<engine::ui::Image>()) {
        image->SetColor(owned ? kOwnedColor : kUnownedColor);
    }
    if (auto* spin = bottle.GetComponent<ZRotator>()) {
        spin->SetEnabled(owned);
    }
}

void CasinoShop::Tint(int position, const engine::Color& color) {
    // A skin may have no button image; its step then passes without a highlight.
    if (engine::ui::Image* button = m_listOfButtonsToIterate[position]) {
        button->SetColor(color);
    }
}

void CasinoShop::SetupScene(bool /*isNormal*/, bool p_isInitialOpen) {
    GameScene& game = *GameScene::instance;
    // The initial open refreshes only the price text below.
    if (!p_isInitialOpen) {
        const BirdOwnership owned(host().prefs());
        m_listOfBottlesToIterate.clear();
        m_listOfButtonsToIterate.clear();
        // Bottles and buttons are paired by index, so entries beyond the shorter list take no
        // part.
        const size_t count = std::min(m_objectBottles.size(), m_listOfButtons.size());
        for (size_t i = 0; i < count; ++i) {
            const bool bought = owned.IsOwned(int(i));
            ShowOwnership(*m_objectBottles[i], bought);
            if (!bought) {
                // Both lists grow together, which keeps their positions matched for Tint and
                // HighlightCharacter.
                m_listOfBottlesToIterate.push_back(m_objectBottles[i]);
                m_listOfButtonsToIterate.push_back(m_listOfButtons[i]);
            }
        }
        for (engine::ui::Image* button : m_listOfButtons) {
            button->SetColor(m_colorNotSelected);
        }
        m_currentIndex = 0;
        Show(m_objectUnlockButton, !m_listOfBottlesToIterate.empty() && game.HasShopPrice());
        Show(m_objectStopButton, false);
        Show(m_casinoCam, false);
        Show(m_casinoButtons, false);
    }
    if (m_textPrice) {
        m_textPrice->SetText(std::to_string(game.GetCurrentShopPrice()) + " COINS");
    }
}

void CasinoShop::StartRoullete() {
    // The empty check comes first, so PurchaseItem is not called when there is nothing left to
    // win.
    if (m_listOfBottlesToIterate.empty() || !GameScene::instance->PurchaseItem()) {
        PlaySound(m_audioWrong);
        return;
    }
    m_isSpinning = true;
    Show(m_objectUnlockButton, false);
    Show(m_objectStopButton, true);
    Iterate();
}

void CasinoShop::Iterate() {
    const int count = int(m_listOfBottlesToIterate.size());
    // With a single skin left there is nothing to run over, so it wins at once.
    if (count == 1) {
        HighlightCharacter(0);
        return;
    }
    if (m_currentIndex >= count) {
        m_currentIndex = 0;
    }
    Tint(m_currentIndex, m_colorNotSelected);
    // Zero means that no stop has been asked for, and the highlight runs on at the free speed.
    if (TARGET_INDEX == 0) {
        m_speed = kFreeSpeed;
    } else {
        m_iterator += 1;
        // The last step does not move the highlight: it wins where the step before left it.
        if (m_iterator == TARGET_INDEX) {
            HighlightCharacter(m_currentIndex);
            return;
        }
        const float i = float(m_iterator);
        const float target = float(TARGET_INDEX);
        // The waits grow towards the end. With a target of 24, steps 1 to 14 wait 0.1 s, 15 and 16
        // wait 0.2 s, 17 to 21 wait 0.3 s, 22 and 23 wait 0.7 s, and step 24 lands.
        if (i >= 0.9f * target) {
            m_speed = 0.7f;
        } else if (i >= 0.7f * target) {
            m_speed = 0.3f;
        } else if (i >= 0.6f * target) {
            m_speed = 0.2f;
        }
    }
    IndexIterator();
    Tint(m_currentIndex, m_colorSelected);
    PlaySound(m_audioIterate);
    // Each step schedules the next, so the spin lasts until one of the returns above is taken.
    host().tweens().DelayedCall(
        m_speed, [this] { Iterate(); }, &gameObject());
}

void CasinoShop::IndexIterator() {
    // Wraps from the last entry to the first; the list must not be empty, as its size is the
    // divisor.
    m_currentIndex = (m_currentIndex + 1) % int(m_listOfBottlesToIterate.size());
}

void CasinoShop::StopRoullete() {
    // Only sets the goal; the Iterate call already scheduled starts counting towards it.
    TARGET_INDEX = host().random().RangeInt(kStopStepsMin, kStopStepsEnd);
    Show(m_objectStopButton, false);
    PlaySound(m_audioButton);
}

void CasinoShop::HighlightCharacter(int p_currentIndex) {
    // Cleared here so that a following Reroll runs freely again until the next stop.
    TARGET_INDEX = 0;
    m_iterator = 0;
    m_speed = kFreeSpeed;
    Tint(p_currentIndex, kOwnedColor);
    engine::GameObject& won = *m_listOfBottlesToIterate[p_currentIndex];
    engine::Tweens& tweens = host().tweens();
    // Ends a pulse left from an earlier landing before a new one drives the same scale.
    tweens.Cancel(won);
    engine::GameObject& pulsed = *m_listOfBottlesToIterate[m_currentIndex];
    tweens.Scale(pulsed, pulsed.transform().localScale() + 1.f, kPulse)
        .SetLoops(2, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutCubic);
    // Display only: Reroll turns the bottle back into a silhouette.
    ShowOwnership(won, true);
    // Switching off first gives the effect a fresh activation even if it was still on from an
    // earlier win.
    Show(m_particleSuccess, false);
    Show(m_particleSuccess, true);
    Show(m_casinoCam, true);
    Show(m_casinoButtons, true);
    if (m_casinoBottles) {
        const std::string& name = pulsed.name();
        const auto& showcase = m_casinoBottles->transform().children();
        for (size_t i = 0; i < showcase.size(); ++i) {
            engine::GameObject& model = showcase[i]->gameObject();
            // The showcase model is found by the bottle's object name, and its child position
            // becomes the skin index given to the game. The children must therefore stand in skin
            // order and carry the same names as the bottles.
            const bool match = model.name() == name;
            model.SetActive(match);
            if (match) {
                m_itemToPurchase = int(i);
            }
        }
    }
    PlaySound(m_audioSuccess);
    PlaySound(m_audioOvation);
}

void CasinoShop::Reroll() {
    Show(m_casinoCam, false);
    Show(m_casinoButtons, false);
    Show(m_objectStopButton, true);
    ShowOwnership(*m_listOfBottlesToIterate[m_currentIndex], false);
    // Goes straight to Iterate, past PurchaseItem, so this spin costs nothing.
    Iterate();
}

void CasinoShop::Accept() {
    // Negative means no win is waiting, which also makes a second press after accepting do
    // nothing.
    if (m_itemToPurchase < 0) {
        return;
    }
    Show(m_casinoCam, false);
    Show(m_casinoButtons, false);
    Show(m_objectUnlockButton, true);
    GameScene& game = *GameScene::instance;
    game.ConfirmCasinoPurchase(m_itemToPurchase);
    game.UseBird(m_itemToPurchase);
    m_itemToPurchase = -1;
    // Must be cleared before Back, which refuses to close during a spin.
    m_isSpinning = false;
    Back();
}

void CasinoShop::Back() {
    if (m_isSpinning) {
        PlaySound(m_audioWrong);
        return;
    }
    gameObject().SetActive(false);
    PlaySound(m_audioButton);
    // With the lists empty, StartRoullete refuses until SetupScene fills them again.
    m_listOfBottlesToIterate.clear();
    m_listOfButtonsToIterate.clear();
    // The roulette opens from the skin shop, and closes back onto it.
    GameScene::instance->ShowSkinShop();
}

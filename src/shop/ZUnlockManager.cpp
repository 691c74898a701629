/*
 * Runs the offer of one skin as a chain of steps that share m_itemId. ShowUnlock resets what an
 * earlier run left behind and stores the id. UnlockBirdAnim charges for that id and starts the
 * growth, whose end calls UnlockBirdAnim2, and a delayed call from there leads to UnlockBirdAnim3.
 * PlayFromUnlock then puts the skin on, while CloseButton only hides the screen.
 */
#include "shop/ZUnlockManager.h"

#include "app/ZAudioMgr.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/HomeShopScene.h"
#include "ui/Widgets.h"

#include <string>

namespace {

const engine::Vec3 kCaptionPlace{0.f, -117.f, 0.f};
const engine::Vec3 kGiftStart{0.f, 80.f, 0.f};
const engine::Vec3 kGiftDrop{0.f, 60.f, 0.f};
constexpr float kGiftDropTime = 0.5f;
constexpr float kGiftFadeTime = 0.75f;
constexpr float kModelScale = 40.f;
constexpr float kPulseTime = 0.2f;
constexpr float kCaptionPulse = 0.7f;
constexpr float kPlayPulse = 0.18f;
constexpr float kBackgroundFade = 0.2f;
// The developer shortcut opens skin 1 at a shown price of 1.
constexpr int kShortcutSkin = 1;
constexpr int kShortcutPrice = 1;

using widgets::SetText;
using widgets::Show;

}  // namespace

void ZUnlockManager::OnCreate() {
    // Read once, before any fade: after PlayFromUnlock the image's own alpha is 0 and no longer
    // tells the authored value.
    if (m_unlockBackgroundImage) {
        m_backgroundAlpha = m_unlockBackgroundImage->color().a;
    }
}

void ZUnlockManager::Update() {
    if (engine::Host::developmentBuild() && host().input().GetKeyDown("p")) {
        // Takes the same path as a real offer, so the press that follows still pays through
        // ConfirmBirdPurchase.
        ShowUnlock(kShortcutSkin, kShortcutPrice);
    }
}

void ZUnlockManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    ZAudioMgr::Instance()->PlaySFX(clip);
}

void ZUnlockManager::ShowUnlock(int p_itemId, int p_price) {
    engine::Tweens& tweens = host().tweens();
    if (m_textPaninda) {
        m_textPaninda->gameObject().transform().SetLocalPosition(kCaptionPlace);
    }
    if (m_unlockBackgroundImage) {
        tweens.Cancel(m_unlockBackgroundImage->gameObject());
        engine::Color color = m_unlockBackgroundImage->color();
        color.a = m_backgroundAlpha;
        m_unlockBackgroundImage->SetColor(color);
    }
    if (m_rootUnlockObject) {
        tweens.Cancel(*m_rootUnlockObject);
        // Zero is where the growth in UnlockBirdAnim starts from; the object is not activated
        // until then.
        m_rootUnlockObject->transform().SetLocalScale(engine::Vec3(0.f));
    }
    Show(m_objectShareUnlock, false);
    if (m_objectGift) {
        engine::GameObject& gift = m_objectGift->gameObject();
        tweens.Cancel(gift);
        m_objectGift->SetColor(engine::Color(1.f));
        gift.transform().SetLocalPosition(kGiftStart);
        Show(m_rootUnlock, true);
        // The gift falls from y 80 to 80 - 60 = 20.
        tweens.MoveLocal(gift, kGiftStart - kGiftDrop, kGiftDropTime)
            .SetEase(engine::Ease::OutBounce);
    }
    Show(m_rootUnlock, true);
    // The price is only a label here: the purchase is made by item id, so the caller must pass the
    // price that will be charged.
    SetText(m_textUnlockText, std::to_string(p_price) + " FLIPS");
    Show(m_objectUnlockPlayButton, false);
    SetText(m_textPaninda, "UNLOCK NOW!");
    SetText(m_textItemUnlocked, "");
    Show(m_objectPanindaButton, true);
    PlaySound(m_audioButton);
    PlaySound(m_audioSwoosh);
    m_itemId = p_itemId;
}

void ZUnlockManager::BuyBirdFromScreen(int p_itemId) {
    if (!m_rootUnlockObject) {
        return;
    }
    // A child's index is its skin id, so the order of the children matters. An id outside the
    // range leaves every model hidden.
    const auto& models = m_rootUnlockObject->transform().children();
    for (size_t i = 0; i < models.size(); ++i) {
        models[i]->gameObject().SetActive(int(i) == p_itemId);
    }
}

void ZUnlockManager::UnlockBirdAnim() {
    // Paid first: a balance short of the price, or a skin owned already, shows nothing.
    if (!GameScene::instance->ConfirmBirdPurchase(m_itemId)) {
        PlaySound(m_audioWrong);
        return;
    }
    BuyBirdFromScreen(m_itemId);
    engine::Tweens& tweens = host().tweens();
    if (m_objectGift) {
        // Back to opaque white, so the fade starts from full alpha.
        m_objectGift->SetColor(engine::Color(1.f));
        tweens.Alpha(m_objectGift->gameObject(), 0.f, kGiftFadeTime);
    }
    if (m_rootUnlockObject) {
        m_rootUnlockObject->SetActive(true);
        // The rest of the reveal hangs on the end of this growth. It lasts 1.5 s against 0.75 s
        // for the gift's fade, so the gift is gone halfway through.
        tweens.Scale(*m_rootUnlockObject, engine::Vec3(kModelScale), kGrowTime)
            .SetEase(engine::Ease::OutExpo)
            .SetOnComplete([this] { UnlockBirdAnim2(); });
    }
    SetText(m_textPaninda, "");
    // With the button hidden, it can't be pressed to pay again during the reveal.
    Show(m_objectPanindaButton, false);
    PlaySound(m_audioButton);
}

void ZUnlockManager::UnlockBirdAnim2() {
    SetText(m_textPaninda, "UNLOCKED!");
    if (m_textPaninda) {
        // The second loop brings the caption back from 0.7 to the scale it started with.
        host()
            .tweens()
            .Scale(m_textPaninda->gameObject(), engine::Vec3(kCaptionPulse), kPulseTime)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    PlaySound(m_audioButton);
    PlaySound(m_audioSuccess);
    PlaySound(m_audioWinSpacey);
    // Off before on, so the effect is activated anew even if it was still on from an earlier
    // reveal.
    Show(m_objectCelebrationParticle, false);
    Show(m_objectCelebrationParticle, true);
    // The buttons come up 1.5 + 3 = 4.5 s after the paid press.
    host().tweens().DelayedCall(
        kCelebrationTime, [this] { UnlockBirdAnim3(); }, &gameObject());
}

void ZUnlockManager::UnlockBirdAnim3() {
    if (m_objectUnlockPlayButton) {
        m_objectUnlockPlayButton->SetActive(true);
        host()
            .tweens()
            .Scale(*m_objectUnlockPlayButton, engine::Vec3(kPlayPulse), kPulseTime)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(2, engine::LoopType::PingPong);
    }
    Show(m_objectShareUnlock, true);
    PlaySound(m_audioButton);
}

void ZUnlockManager::PlayFromUnlock() {
    // Needs a running GameScene; HomeShopScene, checked below, may be absent.
    GameScene& game = *GameScene::instance;
    Show(m_rootUnlockObject, false);
    Show(m_rootUnlock, false);
    Show(m_objectCelebrationParticle, false);
    Show(game.widgets().m_rootUIScore, true);
    Show(game.widgets().m_rootUIBestScore, true);
    Show(game.widgets().m_rootMain, true);
    if (m_unlockBackgroundImage) {
        // Leaves the alpha at 0, which is why ShowUnlock writes m_backgroundAlpha back.
        host().tweens().Alpha(m_unlockBackgroundImage->gameObject(), 0.f, kBackgroundFade);
    }
    game.UseBird(m_itemId);
    // Back to the game, wherever the offer was opened from.
    game.PlayFromHomeShop();
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = false;
    }
    PlaySound(m_audioButton);
    Show(game.widgets().m_objectChangeModeBtn, true);
    game.SetState(GAME_STATE::IDLE);
}

// Charges nothing, and leaves the worn skin, the game state and the backdrop's alpha as they are.
void ZUnlockManager::CloseButton() {
    Show(m_rootUnlockObject, false);
    Show(m_rootUnlock, false);
    PlaySound(m_audioButton);
}

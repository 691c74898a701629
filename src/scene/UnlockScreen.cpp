// The unlock screen: a gift drops onto a dimmed screen over the price and "UNLOCK NOW!"; on the
// press it fades as the offered skin grows out of it, confetti flies, and play and share come
// up. Its manager sits on an object of its own, so its developer key works while it is hidden.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Confetti.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/UiBuilder.h"
#include "shop/ZUnlockManager.h"

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// In front of the shops, behind the coin counter (15).
constexpr int kUnlockSortingOrder = 14;
constexpr Vec2 kCentre = kCanvas * 0.5f;
// The models are this small and grow forty-fold out of the gift.
constexpr Vec2 kModelSize{10.f, 10.f};
constexpr Vec2 kModelsAt{360.f, 700.f};
// The gift sits 20 above the middle and the caption 117 below it: this size and the caption's
// font keep the two apart.
constexpr Vec2 kGiftSize{180.f, 180.f};
constexpr int kCaptionFont = 68;
constexpr Vec2 kPriceButton{380.f, 130.f};
// The play button is authored small and pulses from there.
constexpr float kPlayScale = 0.15f;
constexpr Vec2 kPlayButton{380.f, 130.f};

// A widget anchored to the middle of its parent, so its local position counts from there.
engine::ui::RectTransform& Centred(engine::ui::RectTransform& rect, Vec2 fromCentre) {
    rect.anchorMin = rect.anchorMax = Vec2(0.5f);
    rect.SetAnchoredPosition(fromCentre);
    return rect;
}

void BuildOffer(UiBuilder& ui, GameObject& root, ZUnlockManager& unlock, int skins) {
    unlock.m_unlockBackgroundImage = &ui.Backdrop(root, "unlockBackground", pal::Hex(0x241B6B));
    ui.Picture(root, "unlockHalo", sprites::kHalo, kModelsAt, {720.f, 720.f});
    unlock.m_textItemUnlocked = &ui.Label(root, "textItemUnlocked", "", {360.f, 1080.f},
                                          {640.f, 80.f}, 56, pal::kGoldLight);

    GameObject& models = ui.Group(root, "rootUnlockObject", kModelsAt, kModelSize).gameObject();
    for (int i = 0; i < skins; ++i) {
        ui.Picture(models, "unlockModel" + std::to_string(i), skin_sprites::Skin(i),
                   kModelSize * 0.5f, kModelSize);
    }
    models.SetActive(false);
    unlock.m_rootUnlockObject = &models;

    engine::ui::Image& gift =
        ui.Picture(root, "objectGift", skin_sprites::kGift, kCentre, kGiftSize);
    Centred(*gift.gameObject().GetComponent<engine::ui::RectTransform>(), {0.f, 20.f});
    unlock.m_objectGift = &gift;

    engine::ui::Text& caption =
        ui.Label(root, "textPaninda", "", kCentre, {680.f, 100.f}, kCaptionFont);
    Centred(*caption.gameObject().GetComponent<engine::ui::RectTransform>(), {0.f, -117.f});
    unlock.m_textPaninda = &caption;

    engine::ui::Button& pay =
        ui.PictureButton(root, "btn_unlock", sprites::kButtonBuy, {360.f, 330.f}, kPriceButton,
                         [] { ZUnlockManager::Instance()->UnlockBirdAnim(); });
    unlock.m_textUnlockText =
        &ui.Label(pay.gameObject(), "textUnlockText", "", {222.f, 71.f}, {260.f, 60.f}, 40);
    unlock.m_objectPanindaButton = &pay.gameObject();

    unlock.m_objectCloseButton =
        &ui.PictureButton(root, "btn_unlockclose", skin_sprites::kButtonBack, {650.f, 1120.f},
                          {100.f, 100.f}, [] { ZUnlockManager::Instance()->CloseButton(); })
             .gameObject();
}

void BuildReveal(UiBuilder& ui, GameObject& root, ZUnlockManager& unlock) {
    GameObject& confetti = BuildConfetti(ui, root, "objectCelebrationParticle");
    confetti.SetActive(false);
    unlock.m_objectCelebrationParticle = &confetti;

    GameObject& play =
        ui.Group(root, "objectUnlockPlayButton", {250.f, 250.f}, kPlayButton / kPlayScale)
            .gameObject();
    play.transform().SetLocalScale(Vec3(kPlayScale));
    ui.PictureButton(play, "btn_unlockplay", sprites::kButtonPlay, kPlayButton / kPlayScale * 0.5f,
                     kPlayButton / kPlayScale,
                     [] { ZUnlockManager::Instance()->PlayFromUnlock(); });
    play.SetActive(false);
    unlock.m_objectUnlockPlayButton = &play;

    engine::ui::Button& share =
        ui.PictureButton(root, "btn_unlockshare", sprites::kButtonShare, {560.f, 250.f},
                         {240.f, 110.f}, [] { GameScene::instance->ShareScreenshot(); });
    ui.Label(share.gameObject(), "btn_unlockshareCaption", "SHARE", {146.f, 60.f}, {150.f, 60.f},
             36);
    share.gameObject().SetActive(false);
    unlock.m_objectShareUnlock = &share.gameObject();
}

void SetSounds(engine::Host& host, ZUnlockManager& unlock) {
    unlock.m_audioSwoosh = SoundAt(host, sounds::kSwoosh);
    unlock.m_audioWinSpacey = SoundAt(host, sounds::kWinSpacey);
    unlock.m_audioSuccess = SoundAt(host, sounds::kSuccess);
    unlock.m_audioButton = SoundAt(host, sounds::kButton);
    unlock.m_audioWrong = SoundAt(host, sounds::kWrong);
}

}  // namespace

void BuildUnlockScreen(engine::Host& host, const GameSceneParts& game) {
    UiBuilder ui(host);
    GameObject& canvas = ui.Canvas("objectUnlockScreen", kUnlockSortingOrder);
    engine::ui::RectTransform& rootRect = ui.Group(canvas, "rootUnlock", kCentre, kCanvas);
    rootRect.Stretch();
    GameObject& root = rootRect.gameObject();
    root.AddComponent<engine::ui::PressGuard>();
    ZUnlockManager unlock;
    BuildOffer(ui, root, unlock, int(game.shop.m_listShopBirds.size()));
    BuildReveal(ui, root, unlock);
    SetSounds(host, unlock);
    unlock.m_rootUnlock = &root;
    root.SetActive(false);
    host.scene().CreateObject("UnlockManager").AddComponent<ZUnlockManager>(unlock);
}

}  // namespace scene

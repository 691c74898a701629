// The home screen the game opens on: one agent at a time on a night-blue stage, arrows to page
// through the roster, and one big button that buys the next agent or starts play.
#include "app/HomeScene.h"
#include "app/SettingsScene.h"
#include "app/ZButton.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/AgentRoster.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/UiBuilder.h"
#include "shop/HomeShopScene.h"
#include "ui/ZAnimScaler.h"
#include "ui/ZMover.h"

namespace scene {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

// In front of the play screen, behind the privacy notice.
constexpr int kHomeSortingOrder = 10;
// Top to bottom, each in its own band: the coin counter's row with the menu buttons, the title
// between the settings button at the left and the ready skin's badge at the right, the agent's
// number, portrait, name and description, the band the menu's reward offer shows in, and the
// action button between the arcade's way in and the menu's gift, above the advert banner.
constexpr Vec2 kTitleAt{360.f, 1110.f};
constexpr Vec2 kSettingsAt{64.f, 1110.f};
constexpr Vec2 kReadyBadgeAt{640.f, 1110.f};
constexpr float kReadyBadge = 100.f;
constexpr float kAgentNoY = 1024.f;
constexpr Vec2 kPortraitAt{360.f, 770.f};
constexpr float kPortrait = 400.f;
constexpr float kNameY = 520.f;
constexpr float kDescY = 440.f;
constexpr Vec2 kActionButtonAt{360.f, kHomeBottomRowY};
constexpr Vec2 kActionButton{380.f, 130.f};

// Soft clouds drifting left across the backdrop, wrapping round past the left edge.
void BuildSky(UiBuilder& ui, GameObject& root) {
    ui.Backdrop(root, "homeBackdrop", pal::kHomeSky);
    ui.Picture(root, "homeHorizon", sprites::kHalo, {360.f, 160.f}, {1400.f, 700.f},
               pal::Hex(0x6A5BD8, 0.7f));
    struct Drift {
        Vec2 at;
        float width;
        float speed;
    };
    constexpr Drift kClouds[] = {{{120.f, 1080.f}, 240.f, -14.f},
                                 {{560.f, 940.f}, 180.f, -9.f},
                                 {{300.f, 600.f}, 200.f, -11.f},
                                 {{640.f, 380.f}, 260.f, -16.f}};
    int index = 0;
    for (const Drift& drift : kClouds) {
        GameObject& cloud =
            ui.Picture(root, "homeCloud" + std::to_string(index++), sprites::kCloud, drift.at,
                       {drift.width, drift.width * 0.5f}, engine::Color(1.f, 1.f, 1.f, 0.1f))
                .gameObject();
        auto& mover = cloud.AddComponent<ZMover>();
        mover.currentSpeed = drift.speed;
        mover.maxPosition = -drift.width;
        mover.minusPosition = 720.f + 2.f * drift.width;
    }
}

void BuildHeader(UiBuilder& ui, GameObject& root, HomeShopScene& home) {
    // The top row is left to the coin counter, which shows over this screen.
    ui.ShadowedLabel(root, "textTitle", "TUMBLEROOST", kTitleAt, {440.f, 70.f}, 48);
    ui.Picture(root, "agentNoBack", sprites::kPillSmall, {360.f, kAgentNoY}, {260.f, 64.f},
               pal::kGlassDark);
    home.m_textAgentNo =
        &ui.Label(root, "textAgentNo", "", {360.f, kAgentNoY}, {260.f, 50.f}, 30, pal::kGoldLight);
    for (size_t i = 0; i < home.m_imageLoading.size(); ++i) {
        home.m_imageLoading[i] =
            &ui.Picture(root, "imageLoading" + std::to_string(i), sprites::kDotOff,
                        {336.f + 24.f * float(i), 974.f}, {16.f, 16.f});
    }
    home.m_imageLoadLit = ui.Sprite(sprites::kDotLit);
    home.m_imageLoadOff = ui.Sprite(sprites::kDotOff);
}

// The skin shop and the game services' screens, from the top row right of the coin counter.
void BuildMenuButtons(UiBuilder& ui, GameObject& root) {
    ui.PictureButton(root, "btn_skins", skin_sprites::kButtonSkins, {448.f, kTopRowY}, {96.f, 96.f},
                     [] { GameScene::instance->ShowSkinShop(); });
    ui.PictureButton(root, "btn_leaderboard", sprites::kButtonLeaderboard, {552.f, kTopRowY},
                     {96.f, 96.f}, [] { GameScene::instance->OpenLeaderboard(); });
    ui.PictureButton(root, "btn_achievements", sprites::kButtonAchievements, {656.f, kTopRowY},
                     {96.f, 96.f}, [] { GameScene::instance->OpenAchievements(); });
    ui.PictureButton(root, "btn_settings", sprites::kButtonSettings, kSettingsAt, {96.f, 96.f},
                     [] { SettingsScene::instance->Open(); });
}

// The badge of a skin ready to unlock: it opens the full-screen offer of a random skin.
void BuildReadyUnlock(UiBuilder& ui, GameObject& root, GameSceneParts& game) {
    engine::ui::Button& badge =
        ui.PictureButton(root, "btn_unlockready", skin_sprites::kGift, kReadyBadgeAt,
                         Vec2(kReadyBadge), [] { GameScene::instance->UnlockNewItem(); });
    ui.ShadowedLabel(badge.gameObject(), "textUnlockReady", "NEW SKIN!",
                     {kReadyBadge * 0.5f - 6.f, -16.f}, {150.f, 32.f}, 24);
    badge.gameObject().SetActive(false);
    game.widgets.m_objectReadyUnlock = &badge.gameObject();
}

void BuildAgentStage(UiBuilder& ui, GameObject& root, HomeShopScene& home) {
    ui.Picture(root, "portraitHalo", sprites::kHalo, kPortraitAt, Vec2(kPortrait + 100.f));
    engine::ui::Image& portrait =
        ui.Picture(root, "imageChar", sprites::AgentPortrait(0), kPortraitAt, Vec2(kPortrait));
    portrait.preserveAspect = true;
    home.m_imageChar = &portrait;
    ui.PictureButton(root, "btn_prev", sprites::kArrowLeft, {78.f, kPortraitAt.y}, {110.f, 110.f},
                     [] { HomeShopScene::instance->CharPrev(); });
    ui.PictureButton(root, "btn_next", sprites::kArrowRight, {642.f, kPortraitAt.y}, {110.f, 110.f},
                     [] { HomeShopScene::instance->CharNext(); });
    home.m_textName = &ui.Label(root, "textName", "", {360.f, kNameY}, {600.f, 76.f}, 64);
    home.m_textDesc = &ui.Label(root, "textDesc", "", {360.f, kDescY}, {560.f, 76.f}, 28,
                                engine::Color(1.f, 1.f, 1.f, 0.85f));
}

// The action button: buy the next agent (its price on the button), play an owned one, or a
// padlock for the agents further down the roster.
void BuildActionButton(UiBuilder& ui, GameObject& root, GameSceneParts& game, HomeShopScene& home) {
    // The button is the hit area; the picture the home screen switches is its child.
    // As a button of the home panel, playing also hides any panel of the application manager.
    GameObject& button = ui.Group(root, "btn_play", kActionButtonAt, kActionButton).gameObject();
    button.AddComponent<engine::ui::Button>().onClick.AddListener(
        [] { HomeShopScene::instance->PlayButton(); });
    button.AddComponent<ZButton>();
    home.m_imagePlay =
        &ui.Picture(button, "imagePlay", sprites::kButtonPlay, kActionButton * 0.5f, kActionButton);
    home.m_textPrice = &ui.Label(button, "textPrice", "", {222.f, 71.f}, {250.f, 60.f}, 44);
    home.m_spritePlay = ui.Sprite(sprites::kButtonPlay);
    home.m_spriteBuy = ui.Sprite(sprites::kButtonBuy);
    home.m_spriteBought = ui.Sprite(sprites::kButtonLocked);
    // Pops once at start and again when the privacy notice is accepted.
    auto& pop = button.AddComponent<ZAnimScaler>();
    pop.fromScale = engine::Vec3(0.6f);
    pop.toScale = engine::Vec3(1.f);
    pop.duration = 0.35f;
    game.widgets.m_scriptAnimScaler = &pop;
}

void FillAgents(engine::Host& host, GameSceneParts& game) {
    game.shop.m_listAgents.clear();
    for (size_t i = 0; i < roster::kAgents.size(); ++i) {
        const roster::AgentProfile& profile = roster::kAgents[i];
        AgentBird agent;
        agent.imagePortrait = host.resources().Get<engine::Sprite>(sprites::AgentPortrait(int(i)));
        agent.name = profile.name;
        agent.desc = profile.desc;
        agent.agentno = profile.agentno;
        agent.price = profile.price;
        agent.type = profile.type;
        agent.color = profile.body;
        agent.colorTail = profile.tail;
        game.shop.m_listAgents.push_back(std::move(agent));
    }
}

void SetSounds(engine::Host& host, HomeShopScene& home) {
    home.m_audioButton = SoundAt(host, sounds::kButton);
    home.m_audioConfirm = SoundAt(host, sounds::kConfirm);
    home.m_audioUnlock = SoundAt(host, sounds::kUnlock);
    home.m_audioWrong = SoundAt(host, sounds::kWrong);
}

}  // namespace

void BuildHomeScreen(engine::Host& host, GameSceneParts& game, HomeShopScene& home) {
    UiBuilder ui(host);
    // The home panel; the controller shows it (the game opens on it), so it is not one of the
    // panels the application manager switches.
    GameObject& root = ui.Canvas("objectHomeShop", kHomeSortingOrder);
    root.AddComponent<engine::ui::PressGuard>();
    root.AddComponent<HomeScene>();
    BuildSky(ui, root);
    BuildHeader(ui, root, home);
    BuildMenuButtons(ui, root);
    BuildAgentStage(ui, root, home);
    BuildActionButton(ui, root, game, home);
    BuildReadyUnlock(ui, root, game);
    FillAgents(host, game);
    SetSounds(host, home);
    game.widgets.m_objectHomeShop = &root;
}

}  // namespace scene

#include "scene/AuthoredScene.h"

#include "app/ZGameMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/PlayArea.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"
#include "shop/HomeShopScene.h"

namespace {

// The game's achievements on the game-services platform; only the collector is earned by play.
const std::vector<engine::LocalGameServices::Listing> kAchievements = {
    {"ach_collector", "Skin Collector"}, {"ach_onetry", "One-Try Streak"},
    {"ach_level100", "Level 100"},       {"ach_level500", "Level 500"},
    {"ach_level1000", "Level 1000"},     {"ach_level2500", "Level 2500"},
    {"ach_level5000", "Level 5000"}};

// The desktop keeps leaderboards and achievements itself, titled as the modes are named.
void AddGameServices(engine::Host& host) {
    engine::LocalGameServices::Config config{.achievements = kAchievements, .leaderboards = {}};
    // The manager is not created yet while the scene is built: find it.
    if (const auto* manager = host.scene().FindObjectOfType<ZGameMgr>(true)) {
        for (const LeaderboardData& mode : manager->m_listLeaderboard) {
            config.leaderboards.push_back({mode.leaderboardAndroid, mode.name});
        }
    }
    host.AddSystem(std::make_unique<engine::LocalGameServices>(host, config));
}

}  // namespace

void BuildAuthoredScene(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    scene::RegisterArt(host);
    scene::RegisterSounds(host);
    scene::BuildAppManager(host);
    AddGameServices(host);

    // The controller's parts and the home screen are filled by the builders first and attached
    // last: the home screen must start before the controller, which reads the next agent's
    // price when it starts.
    scene::GameSceneParts parts;
    HomeShopScene home;
    const scene::PlayScreenParts screen = scene::BuildPlayScreen(host, parts);
    scene::BuildWorld(host);
    const scene::PoleWorldParts poleWorld = scene::BuildPoleWorld(host, parts);
    scene::BuildModeStages({host, parts, screen, poleWorld});
    scene::BuildHomeScreen(host, parts, home);
    scene::BuildSettings(host);
    scene::BuildModeSelect(host, parts);
    scene::BuildSkins(host, parts);
    scene::BuildSkinShop(host, parts);
    scene::BuildRoulette(host, parts);
    scene::BuildUnlockScreen(host, parts);
    scene::BuildArcadePanel(host, parts);
    scene::BuildRewardOffers(host, parts);

    if (engine::GameObject* homeObject = parts.widgets.m_objectHomeShop) {
        homeObject->AddComponent<HomeShopScene>(home);
    }
    GameScene game;
    game.SetWidgets(std::move(parts.widgets));
    game.SetSounds(std::move(parts.sounds));
    game.SetLook(std::move(parts.look));
    game.SetShop(std::move(parts.shop));
    game.SetModes(std::move(parts.modes));
    GameScene& controller =
        host.scene().CreateObject("GameController").AddComponent<GameScene>(game);
    if (screen.playArea) {
        screen.playArea->onPointerDown.AddListener(&controller, &GameScene::ButtonDown);
        screen.playArea->onPointerUp.AddListener(&controller, &GameScene::ButtonUp);
    }
    if (host.config().autoplay) {
        EnableAutoplay(host);
    }
    if (const std::optional<int> mode = host.config().startMode) {
        // The first frame's delayed calls come after every start-up: then play changes mode
        // the way a mode-select entry changes it.
        host.tweens().DelayedCall(0.f, [&controller, mode] {
            if (controller.isActiveAndEnabled()) {
                controller.SelectMode(*mode);
            }
        });
    }
}

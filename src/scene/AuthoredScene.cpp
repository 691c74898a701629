#include "scene/AuthoredScene.h"

#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/PlayArea.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"
#include "shop/HomeShopScene.h"

void BuildAuthoredScene(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    scene::RegisterArt(host);
    scene::RegisterSounds(host);
    scene::BuildAppManager(host);

    // Both are filled by the parts first and attached last: the home screen must start before
    // the controller, which reads the next agent's price when it starts.
    GameScene game;
    HomeShopScene home;
    const scene::PlayScreenParts screen = scene::BuildPlayScreen(host, game);
    scene::BuildWorld(host);
    const scene::PoleWorldParts poleWorld = scene::BuildPoleWorld(host, game);
    scene::BuildModeStages({host, game, screen, poleWorld});
    scene::BuildHomeScreen(host, game, home);
    scene::BuildSettings(host);
    scene::BuildModeSelect(host, game);
    scene::BuildSkins(host, game);
    scene::BuildSkinShop(host, game);
    scene::BuildRoulette(host, game);
    scene::BuildUnlockScreen(host, game);
    scene::BuildArcadePanel(host, game);
    scene::BuildRewardOffers(host, game);

    engine::GameObject* homeObject = game.widgets().m_objectHomeShop;
    if (homeObject) {
        homeObject->AddComponent<HomeShopScene>(home);
    }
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

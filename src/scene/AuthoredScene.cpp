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

#include "scene/AuthoredScene.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/PlayArea.h"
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
    scene::BuildJumpStage(host, game, screen);
    scene::BuildHomeScreen(host, game, home);

    engine::GameObject* homeObject = game.m_objectHomeShop;
    if (homeObject) {
        homeObject->AddComponent<HomeShopScene>(home);
    }
    GameScene& controller =
        host.scene().CreateObject("GameController").AddComponent<GameScene>(game);
    if (screen.playArea) {
        screen.playArea->onPointerDown.AddListener(&controller, &GameScene::ButtonDown);
        screen.playArea->onPointerUp.AddListener(&controller, &GameScene::ButtonUp);
    }
}

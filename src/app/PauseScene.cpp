/*
 * Returns to the game panel when its play button is released, and clears the shared pointer only
 * while it still points to this panel.
 */
#include "app/PauseScene.h"

#include "app/ZButton.h"
#include "engine/GameObject.h"

PauseScene* PauseScene::instance = nullptr;

void PauseScene::OnCreate() {
    instance = this;
}

void PauseScene::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PauseScene::OnButtonUp(ZButton* button) {
    if (button->gameObject().name() == "btn_play") {
        ShowPanel("GameScene");
    }
}

void PauseScene::OnButtonDown(ZButton* /*button*/) {}

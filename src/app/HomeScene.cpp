/*
 * Switches panels by the name of the released button's object, ignoring other names.
 */
#include "app/HomeScene.h"

#include "app/ZButton.h"
#include "engine/GameObject.h"

HomeScene* HomeScene::instance = nullptr;

void HomeScene::OnCreate() {
    instance = this;
}

void HomeScene::OnDestroy() {
    // A newer panel may already have replaced the pointer, which must then stay.
    if (instance == this) {
        instance = nullptr;
    }
}

void HomeScene::OnButtonUp(ZButton* button) {
    const std::string& name = button->gameObject().name();
    if (name == "btn_play") {
        ShowPanel("GameScene");
    } else if (name == "btn_shop") {
        ShowPanel("ShopScene");
    }
}

void HomeScene::OnButtonDown(ZButton* /*button*/) {}

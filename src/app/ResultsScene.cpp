/*
 * Leads back to the home panel when its play button is released; on destruction the shared pointer
 * is cleared only if it is still this panel's.
 */
#include "app/ResultsScene.h"

#include "app/ZButton.h"
#include "engine/GameObject.h"

ResultsScene* ResultsScene::instance = nullptr;

void ResultsScene::OnCreate() {
    instance = this;
}

void ResultsScene::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ResultsScene::OnButtonUp(ZButton* button) {
    if (button->gameObject().name() == "btn_play") {
        ShowPanel("HomeScene");
    }
}

void ResultsScene::OnButtonDown(ZButton* /*button*/) {}

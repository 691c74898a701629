#pragma once

#include "app/ZGameScene.h"

// The home panel: "btn_play" starts play, "btn_shop" opens the skin shop.
class HomeScene : public engine::Cloneable<HomeScene, ZGameScene> {
public:
    // The panel of the running scene, set when it is created.
    static HomeScene* instance;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp(ZButton* button) override;
    void OnButtonDown(ZButton* button) override;
};

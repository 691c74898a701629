#pragma once

#include "app/ZGameScene.h"

// The pause panel: "btn_play" goes back to play.
class PauseScene : public engine::Cloneable<PauseScene, ZGameScene> {
public:
    // The panel of the running scene, set when it is created.
    static PauseScene* instance;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp(ZButton* button) override;
    void OnButtonDown(ZButton* button) override;
};

#pragma once

#include "app/ZGameScene.h"

// The results panel: "btn_play" goes back to the home panel.
class ResultsScene : public engine::Cloneable<ResultsScene, ZGameScene> {
public:
    // The panel of the running scene, set when it is created.
    static ResultsScene* instance;

    void OnCreate() override;
    void OnDestroy() override;
    void OnButtonUp(ZButton* button) override;
    void OnButtonDown(ZButton* button) override;
};

#pragma once

#include "engine/Behaviour.h"

// The splash screen's timer: two seconds after it first becomes active the game scene
// (build index 1) loads.
class ZSplash : public engine::Cloneable<ZSplash> {
public:
    void OnStart() override;
    void LoadGameScene();
};

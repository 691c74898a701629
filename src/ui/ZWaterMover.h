#pragma once

#include "engine/Behaviour.h"

// Drifts its object rightwards at a speed drawn when it first becomes active, wrapping from
// 11 back by 20 units.
class ZWaterMover : public engine::Cloneable<ZWaterMover> {
public:
    float currentSpeed = 1.f;

    void OnStart() override;
    void Update() override;
};

#pragma once

#include "engine/Behaviour.h"

// Slides its object along local x at `currentSpeed` units per second; whenever it is at or
// below `maxPosition` it jumps ahead by `minusPosition`, so a repeating layer wraps round.
class ZMover : public engine::Cloneable<ZMover> {
public:
    float currentSpeed = 1.f;
    float maxPosition = 11.f;
    float minusPosition = 20.f;

    void Update() override;
};

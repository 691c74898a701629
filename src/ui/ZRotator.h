#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Spins its object at `speed` degrees per second about each axis, in world or local angles.
class ZRotator : public engine::Cloneable<ZRotator> {
public:
    bool isWorld = false;
    engine::Vec3 speed{0.f};

    void Update() override;
};

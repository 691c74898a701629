#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// A backdrop layer of the pole modes: scrolls by its speed from the first tap, stops when the
// run ends, and goes back to where it was made on reset.
class Parallex : public engine::Cloneable<Parallex> {
public:
    void OnCreate() override;
    void Update() override;

    void StartParallax() { isMoving = true; }
    void StopParallax() { isMoving = false; }
    void Reset();

    // Units per second.
    engine::Vec3 parallaxSpeed{0.f};
    engine::Vec3 initialPosition{0.f};
    bool isMoving = false;
};

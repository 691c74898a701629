#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "flight/FlightRules.h"

// A backdrop layer of the pole modes: scrolls by its speed from the first tap, stops when the
// run ends, and goes back to where it was made on reset, tilted by its mode's rules.
class Parallex : public engine::Cloneable<Parallex> {
public:
    void OnCreate() override;
    void Update() override;

    void StartParallax() { isMoving = true; }
    void StopParallax() { isMoving = false; }
    // The rules of the mode setting up a run; the tilt is taken at the next reset.
    void SetFlightRules(const FlightRules& rules) { tilt = rules.backdropTilt; }
    void Reset();

    // Units per second.
    engine::Vec3 parallaxSpeed{0.f};
    engine::Vec3 initialPosition{0.f};
    bool isMoving = false;

private:
    engine::Vec3 tilt = FlightRules{}.backdropTilt;
};

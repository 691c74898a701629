/*
 * Draws one speed at start, then moves the object every frame.
 */
#include "ui/ZWaterMover.h"

#include "engine/Host.h"
#include "engine/Transform.h"

namespace {
constexpr float kWrapAt = 11.f;
constexpr float kWrapBy = 20.f;
}  // namespace

void ZWaterMover::OnStart() {
    currentSpeed = host().random().RangeFloat(5.4f, 8.6f);
}

void ZWaterMover::Update() {
    engine::Vec3 p = transform().localPosition();
    p.x += currentSpeed * host().time().deltaTime;
    // Subtracting keeps the overshoot: x 11.2 becomes -8.8, not a fixed restart point.
    if (p.x >= kWrapAt) {
        p.x -= kWrapBy;
    }
    transform().SetLocalPosition(p);
}

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Grows (or shrinks) its object once from `fromScale` to `toScale`, when it first becomes
// active and again on every Scale() call.
class ZAnimScaler : public engine::Cloneable<ZAnimScaler> {
public:
    engine::Vec3 fromScale{0.f};
    engine::Vec3 toScale{0.f};
    float duration = 1.f;

    void OnStart() override;
    void Scale();
};

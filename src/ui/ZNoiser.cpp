/*
 * Draws x and y separately, so the spots fill a square of 3 by 3 units at z 0.
 */
#include "ui/ZNoiser.h"

#include "engine/Host.h"
#include "engine/Transform.h"

void ZNoiser::Update() {
    constexpr float kReach = 1.5f;
    engine::Random& random = host().random();
    const float x = random.RangeFloat(-kReach, kReach);
    const float y = random.RangeFloat(-kReach, kReach);
    transform().SetLocalPosition({x, y, 0.f});
}

/*
 * Builds nearly every easing curve from one ease-in function per family. Evaluate settles the two
 * ends, Linear and InOutElastic itself, then reads the family and the in, out or in-out form from
 * the enumerator's position. The order of Ease and of Family must therefore change together.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75.
// Each later branch first shifts t to the centre of its own arc.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) {
        return n * t * t;
    }
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOutElastic(float t) {
    // This period differs from the one in In, so mirroring In would give another curve. The halves
    // meet at t = 0.5, where the sine is -1 and both give 0.5.
    constexpr float c = 2.f * kPi / 4.5f;
    const float s = std::sin((20.f * t - 11.125f) * c);
    return t < 0.5f ? -std::exp2(20.f * t - 10.f) * s / 2.f
                    : std::exp2(-20.f * t + 10.f) * s / 2.f + 1.f;
}

// The ease-in curve of each family, in the order of the enumeration (after Linear).
enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Elastic, Bounce };

float In(Family family, float t) {
    switch (family) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Family::Expo:
            return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Family::Elastic:
            return t <= 0.f ? 0.f
                            : -std::exp2(10.f * t - 10.f) *
                                  std::sin((10.f * t - 10.75f) * (2.f * kPi / 3.f));
        case Family::Bounce:
            return 1.f - OutBounce(1.f - t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned: float rounding in the curves must not leave a tween short.
    if (t <= 0.f) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    if (ease == Ease::InOutElastic) {
        return InOutElastic(t);
    }
    // Ease-out mirrors ease-in; ease-in-out runs ease-in at double speed, then mirrors it.
    const int index = static_cast<int>(ease) - 1;
    // OutCubic has the value 5, so index is 4: 4 / 3 picks Cubic and 4 % 3 picks the ease-out
    // case.
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return 1.f - In(family, 1.f - t);
        default:
            return t < 0.5f ? In(family, 2.f * t) / 2.f : 1.f - In(family, 2.f - 2.f * t) / 2.f;
    }
}

}  // namespace engine

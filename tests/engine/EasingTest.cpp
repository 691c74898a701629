/*
 * Checks the easing curves against one table that holds, for each curve, its values at a quarter
 * and at half time and whether it ever turns back. The three tests walk that table: the first pins
 * the ends and the clamping beyond them, the second compares the inner values, and the third
 * samples the monotonic curves finely. A curve added to the table is covered by all of them.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using engine::Ease;
using engine::Evaluate;

// The values follow from the curve's formula: InQuad at a quarter is 0.25 * 0.25 = 0.0625, and
// OutQuad is 1 - 0.75 * 0.75 = 0.4375. The elastic and bounce curves are not monotonic.
struct EaseCase {
    Ease ease;
    const char* name;
    float atQuarter;
    float atHalf;
    bool monotonic;
};

// Reference values of the standard curves at t = 0.25 and t = 0.5.
const std::array<EaseCase, 25> kCases{{
    {Ease::Linear, "Linear", 0.25f, 0.5f, true},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, true},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, true},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, true},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, true},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, true},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, true},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f, true},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f, true},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f, true},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f, true},
    {Ease::OutQuint, "OutQuint", 0.7626953125f, 0.96875f, true},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f, true},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, true},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, true},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, true},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f, true},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f, true},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f, true},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f, false},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f, false},
    {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5f, false},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f, false},
    {Ease::OutBounce, "OutBounce", 0.4726563f, 0.765625f, false},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f, false},
}};

TEST(Easing, EveryCurveIsExactlyZeroAndOneAtItsEnds) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, without tolerance, so that a finished ease lands on its target and not
        // just beside it.
        EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
        // Out-of-range times are held at the ends.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f);
        // No jump next to the ends: a curve that is only pinned there would show one.
        EXPECT_NEAR(Evaluate(c.ease, 0.001f), 0.f, 0.01f);
        // InExpo, 2^(10t - 10), is still about 0.007 short of 1 here, so the tolerance of 0.01 has
        // to leave room for steep curves.
        EXPECT_NEAR(Evaluate(c.ease, 0.999f), 1.f, 0.01f);
    }
}

TEST(Easing, CurvesMatchTheStandardValuesInside) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The table is rounded to about seven decimals, which 1e-5 covers along with float error.
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(Easing, CurvesWithoutOvershootNeverTurnBack) {
    for (const EaseCase& c : kCases) {
        // OutElastic, for one, is at 1.015625 at half time and must come back down to 1.
        if (!c.monotonic) {
            continue;
        }
        SCOPED_TRACE(c.name);
        float previous = 0.f;
        for (int i = 1; i <= 1000; ++i) {
            const float value = Evaluate(c.ease, static_cast<float>(i) / 1000.f);
            // Equal neighbours are allowed, since flat stretches may round to the same float.
            // ASSERT stops at the first step back, which also ends the test for the curves after
            // it.
            ASSERT_GE(value, previous) << "at step " << i;
            previous = value;
        }
    }
}

}  // namespace

// Forecasting values that tweens swing back and forth.
#include "autoplay/PingPongTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

// A triangle wave from `low` to `high` and back, `period` seconds a round trip, starting at
// `low` going up.
float Triangle(float low, float high, float period, float t) {
    // Phase runs from 0 up to but not including 1, so a `t` past one period wraps: 1.25 s into a 1
    // s period gives 0.25.
    const float phase = std::fmod(t, period) / period;
    const float up = phase < 0.5f ? 2.f * phase : 2.f - 2.f * phase;
    return low + (high - low) * up;
}

// Observes the wave frame by frame for `frames` frames; the time of the last one.
float Watch(PingPongTracker& tracker, float low, float high, float period, int frames) {
    float t = 0.f;
    for (int frame = 0; frame < frames; ++frame) {
        // Computed from the frame index rather than summed, so rounding errors do not build up
        // over a long watch.
        t = float(frame) * kFrame;
        tracker.Observe(Triangle(low, high, period, t), kFrame);
    }
    return t;
}

TEST(PingPongTrackerTest, KnownBoundsAndSpeedTurnTheForecastAtTheBounds) {
    PingPongTracker tracker(1e9f);
    tracker.SetBounds(-1.f, 1.f);
    tracker.SetSpeed(2.f);
    // These two values only show that the value is rising. Their slope is 1.2 per second, so the
    // expected 0.5 after 0.25 s has to come from the set speed of 2.
    tracker.Observe(-0.02f, kFrame);
    tracker.Observe(0.f, kFrame);
    struct Case {
        float ahead;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{0.f, 0.f},
                                           {0.25f, 0.5f},
                                           {0.5f, 1.f},
                                           {1.f, 0.f},
                                           {1.5f, -1.f},
                                           {2.25f, 0.5f},
                                           {4.f, 0.f}}) {
        EXPECT_NEAR(tracker.Predict(c.ahead), c.expected, 1e-4f) << c.ahead << " s ahead";
    }
}

TEST(PingPongTrackerTest, LearntSwingForecastsTheWaveAfterOneRoundTrip) {
    PingPongTracker tracker(0.5f);
    const float low = -0.8f;
    const float high = 0.3f;
    const float period = 1.f;
    // 96 frames end at about 1.58 s, past the turns at 0.5, 1 and 1.5 s, so both bounds have been
    // seen.
    const float last = Watch(tracker, low, high, period, 96);
    for (float ahead : {0.1f, 0.4f, 0.75f, 1.3f, 2.9f}) {
        EXPECT_NEAR(tracker.Predict(ahead), Triangle(low, high, period, last + ahead), 0.03f)
            << ahead << " s ahead";
    }
}

TEST(PingPongTrackerTest, BeforeATurnIsSeenTheValueGoesOnStraight) {
    PingPongTracker tracker(0.5f);
    // The last frame is just before 1 s and the first turn is at 5 s. The slope is 5 / 5 = 1 per
    // second, hence the 2 added below.
    Watch(tracker, 0.f, 5.f, 10.f, 60);
    EXPECT_NEAR(tracker.Predict(2.f), tracker.value() + 2.f, 0.01f);
}

TEST(PingPongTrackerTest, APlacementOrAStopForecastsStandingStill) {
    PingPongTracker tracker(0.5f);
    Watch(tracker, -1.f, 1.f, 1.f, 120);
    // The swing moves about 0.07 a frame, while this jumps by almost 4 and lands outside the
    // learnt bounds.
    tracker.Observe(3.f, kFrame);
    EXPECT_FLOAT_EQ(tracker.Predict(1.f), 3.f) << "placed";
    tracker.Observe(3.02f, kFrame);
    tracker.Observe(3.02f, kFrame);
    EXPECT_FLOAT_EQ(tracker.Predict(1.f), 3.02f) << "stopped";
}

}  // namespace

/*
 * Pins the numbers that space out the poles: the gap each mode's GapFor returns for a GapContext,
 * and the step factor and height step from pole_tuning. The functions are called directly with
 * tables of inputs, so no scene or running game is needed. Fixed results are compared with an
 * expected value, while random ones are drawn many times and checked against their bounds.
 */
#include "engine/Random.h"
#include "modes/KVExtremeFlappy.h"
#include "modes/KVGamesceneExtremeMode.h"
#include "modes/KVGamesceneLevelMode.h"
#include "modes/KVGamescenePerspectiveMode.h"
#include "modes/KVOnePixelFlappy.h"
#include "modes/PoleTuning.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the gap table. The mode functions share one signature, so a plain pointer can stand
// for each of them. The context built from a row names no random source, so a last pole from level
// 5 up, which draws its gap, does not belong here.
struct GapCase {
    const char* mode;
    float (*gap)(const GapContext&);
    int index;
    int level;
    int polesAfter;
    float expected;
};

TEST(PoleScheduleTest, GapsByModePoleAndLevel) {
    const auto extreme = &KVGamesceneExtremeMode::GapFor;
    const auto perspective = &KVGamescenePerspectiveMode::GapFor;
    const auto flappy = &KVExtremeFlappy::GapFor;
    const auto onePixel = &KVOnePixelFlappy::GapFor;
    const auto level = &KVGamesceneLevelMode::GapFor;
    // Rows sit on both sides of a change. In extreme mode pole 10 gives 0.24 and pole 11 gives
    // 0.22, and 0.18 from pole 31 still holds at pole 90. For extreme flappy at pole 11, a
    // straight line through level 1 (0.30) and level 5 (0.252) would reach 0.192 at level 10, so
    // that row expects the floor of 0.2 instead.
    const std::vector<GapCase> cases{
        {"extreme", extreme, 10, 1, 0, 0.24f},
        {"extreme", extreme, 11, 1, 0, 0.22f},
        {"extreme", extreme, 21, 1, 0, 0.20f},
        {"extreme", extreme, 31, 1, 0, 0.18f},
        {"extreme", extreme, 90, 1, 0, 0.18f},
        {"perspective", perspective, 10, 1, 0, 0.31f},
        {"perspective", perspective, 11, 1, 0, 0.30f},
        {"perspective", perspective, 60, 1, 0, 0.30f},
        {"extreme flappy", flappy, 5, 1, 0, 0.32f},
        {"extreme flappy", flappy, 11, 1, 0, 0.30f},
        {"extreme flappy at level 5", flappy, 11, 5, 0, 0.252f},
        {"extreme flappy at level 10 is held at the floor", flappy, 11, 10, 0, 0.2f},
        {"one pixel", onePixel, 10, 1, 0, 0.32f},
        {"one pixel", onePixel, 11, 1, 0, 0.30f},
        {"one pixel", onePixel, 21, 1, 0, 0.28f},
        {"one pixel", onePixel, 31, 1, 0, 0.26f},
        {"one pixel", onePixel, 41, 1, 0, 0.24f},
        {"one pixel ignores levels", onePixel, 41, 9, 0, 0.24f},
        {"level 4", level, 10, 4, 3, 0.32f},
        {"level 4, last pole from the table", level, 11, 4, 0, 0.30f},
        {"level 30", level, 5, 30, 20, 0.26f},
        {"level 30", level, 41, 30, 20, 0.18f},
        {"level 30, two before the last", level, 12, 30, 2, 0.22f},
        {"level 30, one before the last", level, 28, 30, 1, 0.20f},
        {"level 50, one before the last, at the floor", level, 49, 50, 1, 0.18f},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", pole " << c.index);
        const GapContext context{.index = c.index, .level = c.level, .polesAfter = c.polesAfter};
        // The tolerance absorbs float rounding and stays far below the smallest step in the table,
        // 0.01 between 0.31 and 0.30.
        EXPECT_NEAR(c.gap(context), c.expected, 1e-5f);
    }
}

TEST(PoleScheduleTest, LevelsFromFiveDrawTheLastGap) {
    engine::Random random(3);
    // Level 5 is the first that draws; the table above still expects a fixed 0.30 for the last
    // pole of level 4. A polesAfter of 0 marks the last pole.
    for (int level : {5, 12}) {
        for (int draw = 0; draw < 200; ++draw) {
            const GapContext last{
                .index = level, .level = level, .polesAfter = 0, .random = &random};
            const float gap = KVGamesceneLevelMode::GapFor(last);
            EXPECT_GE(gap, KVGamesceneLevelMode::kLastGapFrom);
            EXPECT_LE(gap, KVGamesceneLevelMode::kLastGapTo);
        }
    }
}

TEST(PoleScheduleTest, ExtremeStepsByDifficultyScaledInOverTwentyPoles) {
    struct Case {
        int index;
        float factor;
    };
    // The pairs are the edges of the bands: 10 to 11 goes from 0.7 to 0.8, 20 to 21 from 0.8 to 1,
    // which then stays.
    for (const Case c : {Case{0, 0.7f}, Case{10, 0.7f}, Case{11, 0.8f}, Case{20, 0.8f},
                         Case{21, 1.f}, Case{80, 1.f}}) {
        SCOPED_TRACE(c.index);
        EXPECT_FLOAT_EQ(pole_tuning::StepFactor(c.index), c.factor);
    }
    struct Range {
        int difficulty;
        bool up;
        float from, to;
    };
    engine::Random random(11);
    // Rows with equal bounds expect a fixed step. Difficulties 7 and -1 lie outside 0 to 3 and
    // give 60.
    for (const Range r :
         {Range{0, true, 0.f, 30.f}, Range{0, false, 0.f, 70.f}, Range{1, true, 30.f, 60.f},
          Range{1, false, 70.f, 150.f}, Range{2, true, 70.f, 100.f}, Range{2, false, 150.f, 170.f},
          Range{3, true, 120.f, 120.f}, Range{3, false, 180.f, 180.f}, Range{7, true, 60.f, 60.f},
          Range{-1, false, 60.f, 60.f}}) {
        SCOPED_TRACE(testing::Message()
                     << "difficulty " << r.difficulty << (r.up ? " up" : " down"));
        for (int draw = 0; draw < 50; ++draw) {
            // Pole 30 has a step factor of 1, so the bounds apply unscaled.
            const float step = pole_tuning::ExtremeHeightStep(random, r.difficulty, 30, r.up);
            EXPECT_GE(step, r.from);
            EXPECT_LE(step, r.to);
        }
        // Difficulty 3 has no spread, so two separate calls can be compared. Pole 5 scales by 0.7:
        // 120 up becomes 84, 180 down becomes 126.
        EXPECT_FLOAT_EQ(pole_tuning::ExtremeHeightStep(random, 3, 5, r.up),
                        0.7f * pole_tuning::ExtremeHeightStep(random, 3, 30, r.up));
    }
}

}  // namespace

/*
 * Pins down how the classic mode lays out its course and starts a run. The gap and height rules
 * are tested as plain static functions, with a table and a seeded random source. The rest runs in
 * the real scene, where placing a pole also picks its behaviour, moves the running height on and
 * hands passed poles back to the pool.
 */
#include "ClassicModeFixture.h"

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/FlightPresets.h"

#include <ostream>

namespace modes_test {
namespace {

// One row of the gap table: the pole's number in the course, counted from 1, the best run so far,
// and the gap expected for the two.
struct GapCase {
    int index;
    int best;
    float gap;
};

// GoogleTest finds this by argument lookup and prints it for a failing row in place of the raw
// bytes.
void PrintTo(const GapCase& c, std::ostream* out) {
    *out << "pole " << c.index << ", best " << c.best;
}

class GapTableTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapTableTest, GapByPoleIndexAndBestRun) {
    const GapCase& c = GetParam();
    EXPECT_FLOAT_EQ(KVGamesceneFlappy::GapFor({.index = c.index, .best = c.best}), c.gap);
}

// The rows sit on both sides of each edge. Pole 5 has 0.24 with a best of 4 but 0.21 with a best
// of 5, so a better best shortens the easy stretch. It does not skip ahead further: pole 9 with a
// best of 50 still has 0.21, and pole 10 needs a best of 10 to get 0.20.
INSTANTIATE_TEST_SUITE_P(Gaps, GapTableTest,
                         ::testing::Values(GapCase{1, 0, 0.24f}, GapCase{5, 4, 0.24f},
                                           GapCase{5, 5, 0.21f}, GapCase{6, 0, 0.21f},
                                           GapCase{10, 9, 0.21f}, GapCase{1, 10, 0.21f},
                                           GapCase{9, 50, 0.21f}, GapCase{10, 10, 0.20f},
                                           GapCase{11, 0, 0.20f}, GapCase{19, 3, 0.20f},
                                           GapCase{20, 0, 0.19f}, GapCase{200, 99, 0.19f}));

TEST(ClassicHeightStep, HardStepsGrowWithThePoleIndex) {
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    engine::Random random(1);
    struct Row {
        int index;
        float up;
        float down;
    };
    // Hard steps gain 10 once the index passes 20 and another 10 once it passes 30. An upward step
    // is 100 at 20, 110 from 21 to 30 and 120 at 31; a downward one is 40 larger throughout.
    for (const Row& row : {Row{20, 100.f, 140.f}, Row{21, 110.f, 150.f}, Row{30, 110.f, 150.f},
                           Row{31, 120.00001f, 160.f}}) {
        EXPECT_FLOAT_EQ(KVGamesceneFlappy::HeightStep(random, 3, row.index, true), row.up);
        EXPECT_FLOAT_EQ(KVGamesceneFlappy::HeightStep(random, 3, row.index, false), row.down);
    }
    // Steps of kind 2 are held to a range, not a value, and the range stays the same for indexes 0
    // to 49. Upward steps may reach 90, downward ones 70.
    for (int i = 0; i < 50; ++i) {
        const float up = KVGamesceneFlappy::HeightStep(random, 2, i, true);
        const float down = KVGamesceneFlappy::HeightStep(random, 2, i, false);
        EXPECT_TRUE(up >= 50.f && up <= 90.f) << up;
        EXPECT_TRUE(down >= 50.f && down <= 70.f) << down;
    }
    EXPECT_FLOAT_EQ(KVGamesceneFlappy::HeightStep(random, 7, 0, true), 60.f);
}

using ClassicModeTest = ClassicModeFixture;

TEST_F(ClassicModeTest, SetUpPlacesFiveFixedPolesFromX200AtHeight90First) {
    const std::vector<PoleObject*> poles = Poles();
    ASSERT_EQ(poles.size(), 5u);
    for (size_t i = 0; i < poles.size(); ++i) {
        EXPECT_FLOAT_EQ(poles[i]->transform().localPosition().x, 200.f + 100.f * float(i));
        EXPECT_EQ(poles[i]->m_poleType, POLE_STATE::GAPFIXED);
        EXPECT_FLOAT_EQ(poles[i]->m_gapDistanceTuning, 0.24f) << "a first run's easy gaps";
    }
    EXPECT_FLOAT_EQ(poles[0]->transform().localPosition().y, 90.f);
    EXPECT_EQ(mode->m_eModeState, MODE_STATE_LEVEL::IDLE);
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
}

TEST_F(ClassicModeTest, PolesFarBehindTheCharacterGoBackToThePool) {
    // The character flies on high above the pipes, just past the nearest pole each time.
    host.tweens().Cancel(character->gameObject());
    engine::Transform& flyer = character->transform();
    constexpr float kHandBackDistance = 300.f;
    for (int placed = 0; placed < 60; ++placed) {
        const std::vector<PoleObject*> poles = Poles();
        const auto ahead = std::find_if(poles.begin(), poles.end(), [&](const PoleObject* p) {
            return p->transform().position().x > flyer.position().x;
        });
        ASSERT_NE(ahead, poles.end());
        // Stopping 1 past the nearest pole ahead passes one pole a round, and SpawnPole adds one,
        // so five stay ahead.
        flyer.SetPosition({(*ahead)->transform().position().x + 1.f, 5000.f, 0.f});
        mode->SpawnPole();
    }
    const std::vector<PoleObject*> poles = Poles();
    // Five ahead as at set-up, and those passed within the distance (100 apart).
    EXPECT_LE(poles.size(), 5u + 3u);
    for (const PoleObject* pole : poles) {
        EXPECT_GE(pole->transform().position().x, flyer.position().x - kHandBackDistance);
    }
}

TEST_F(ClassicModeTest, NextBehavioursComeInFivesThenMixed) {
    // The character does not move here, so no pole is handed back and the five of the set-up plus
    // 15 make 20. Poles 1 to 5 share the first expected behaviour, 6 to 10 the second, and so on.
    for (int i = 0; i < 15; ++i) {
        mode->SpawnPole();
    }
    const std::vector<PoleObject*> poles = Poles();
    ASSERT_EQ(poles.size(), 20u);
    const POLE_STATE expected[] = {POLE_STATE::GAPFIXED, POLE_STATE::GAPFIXEDANIM,
                                   POLE_STATE::GAPMOVING, POLE_STATE::GAPCLOSING};
    for (size_t i = 0; i < poles.size(); ++i) {
        EXPECT_EQ(poles[i]->m_poleType, expected[i / 5]) << "pole " << i + 1;
    }
}

TEST_F(ClassicModeTest, PoleAtTheTopIsFollowedByALowerOne) {
    for (int i = 0; i < 20; ++i) {
        // Putting the running height back at the limit each round makes an upward step impossible
        // every time, so one lucky downward draw cannot pass the test.
        mode->m_currentPoleY = KVGamesceneFlappy::kRules.maxHeight;
        mode->SpawnPole();
        EXPECT_LT(mode->m_currentPoleY, KVGamesceneFlappy::kRules.maxHeight);
    }
}

TEST_F(ClassicModeTest, IdleCharacterHoversAndIgnoresASoftSetUp) {
    const float start = character->transform().position().y;
    StepSeconds(1.f);
    EXPECT_NEAR(character->transform().position().y, start + 8.f, 0.5f);
    // If the soft set-up added poles, the farthest one would stand 100 further on for each.
    const float x = Poles().back()->transform().localPosition().x;
    mode->Gamescene_Setuplevel(false);
    EXPECT_FLOAT_EQ(Poles().back()->transform().localPosition().x, x);
}

TEST_F(ClassicModeTest, FirstTapStartsTheRunAndFlaps) {
    game->ButtonDown();
    EXPECT_EQ(mode->m_eModeState, MODE_STATE_LEVEL::INGAME);
    engine::Rigidbody2D& body = *character->m_RigidBody2D;
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FLOAT_EQ(body.velocity().y, 200.f) << "preset 3 flaps 20 below the mode's 220";
    // The flap sets the upward speed at once, while the forward speed is read after a step and
    // depends on the chosen bird's preset.
    host.Step();
    EXPECT_FLOAT_EQ(body.velocity().x, *FindFlightPreset(game->modes().m_birdType)->classicSpeed);
}

}  // namespace
}  // namespace modes_test

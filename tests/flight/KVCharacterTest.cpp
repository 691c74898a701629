/*
 * Checks how the character flies under the different presets, how it falls, and how it meets death
 * and pipes. The flap test picks a preset through the controller's modes, flaps once and reads the
 * resulting velocity and final angle. The other tests read the preset table directly, or set a
 * velocity or game state by hand and look at the body and the character's scale.
 */
#include "FlightFixture.h"

#include "engine/Tween.h"
#include "flight/FlightPresets.h"
#include "support/ChangeParts.h"
#include "support/TweenProbes.h"

#include <optional>
#include <ostream>
#include <vector>

namespace flight_test {
namespace {

// One flap of every preset from a body moving at (40, -50), wearing a skin that flips back by
// 150 degrees in 0.35 s: the velocity it leaves and the angle once every turn is over (a
// preset's own turn replaces the skin's).
struct FlapCase {
    // Copied into the modes' m_birdType, from where the character learns which preset to use.
    int preset;
    engine::Vec2 velocity;
    float angle;
};

void PrintTo(const FlapCase& c, std::ostream* out) {
    *out << "preset " << c.preset;
}

class FlapTest : public FlightFixture, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(FlapTest, SetsTheVelocityAndTurnOfItsPreset) {
    const FlapCase& c = GetParam();
    host.Step();
    support::ChangeModes(*game, [&](ModeSet& modes) { modes.m_birdType = c.preset; });
    support::ChangeShop(*game, [](ShopState& shop) {
        // Replaces the fixture's FLAPPY animation, so that the skin has a turn of its own for the
        // preset to keep or replace.
        shop.m_listShopBirds[0].flipAnimType = ShopBirdFlapAnimType::FLIP;
    });
    // A kinematic body is not moved by forces, so the velocity read after the flap is the flap's
    // own.
    body->SetIsKinematic(true);
    body->SetVelocity({40.f, -50.f});
    character->Flap(220.f);
    EXPECT_FLOAT_EQ(body->velocity().x, c.velocity.x);
    EXPECT_FLOAT_EQ(body->velocity().y, c.velocity.y);
    // Stops the body before time passes, as the rest of the test looks only at the angle. The 0.4
    // s are 24 steps and outlast the skin's turn of 0.35 s.
    body->SetVelocity({0.f, 0.f});
    StepSeconds(0.4f);
    EXPECT_NEAR(support::SignedZ(character->gameObject()), c.angle, 0.5f);
}

// The flap is given 220. Preset 0 takes it as it is and drops the sideways speed, while preset 3
// keeps the 40 and rises at 200. Preset 7 leaves the velocity alone, so only the skin's turn of
// -150 degrees is seen.
INSTANTIATE_TEST_SUITE_P(
    Presets, FlapTest,
    ::testing::Values(FlapCase{0, {0.f, 220.f}, 60.f}, FlapCase{1, {100.f, 250.f}, 120.f},
                      FlapCase{2, {0.f, 170.f}, 150.f}, FlapCase{3, {40.f, 200.f}, -150.f},
                      FlapCase{4, {50.f, 150.f}, 150.f}, FlapCase{10, {40.f, 227.f}, -150.f},
                      FlapCase{7, {40.f, -50.f}, -150.f}));

// What the modes read from the table: forward speeds and the set-up gravity.
TEST(FlightPresets, ForwardSpeedsAndGravityByPreset) {
    struct Row {
        int preset;
        // An empty optional means that the preset sets no value of its own, which is not the same
        // as 0.
        std::optional<float> classic;
        std::optional<float> level;
        std::optional<float> gravity;
    };
    // The values are compared exactly: 114.00001f is the next float above 114, so writing 114.f
    // would fail.
    const std::vector<Row> rows{{0, 63.f, 90.f, std::nullopt},
                                {1, std::nullopt, std::nullopt, std::nullopt},
                                {2, 63.f, 90.f, 90.f},
                                {3, 95.f, 122.f, 95.f},
                                {4, std::nullopt, std::nullopt, std::nullopt},
                                {10, 114.00001f, 128.4f, 74.f}};
    for (const Row& row : rows) {
        const FlightPreset* preset = FindFlightPreset(row.preset);
        ASSERT_NE(preset, nullptr) << row.preset;
        EXPECT_EQ(preset->classicSpeed, row.classic) << row.preset;
        EXPECT_EQ(preset->levelSpeed, row.level) << row.preset;
        EXPECT_EQ(preset->gravityScale, row.gravity) << row.preset;
    }
    // A number without an entry gives null, so a caller has to check before reading a field.
    EXPECT_EQ(FindFlightPreset(5), nullptr);
}

TEST_F(FlightFixture, FallingBodyIsPulledDownHarderThanARisingOne) {
    host.Step();
    body->SetVelocity({0.f, 10.f});
    host.Step();
    EXPECT_NEAR(body->velocity().y, 10.f, 1e-3f) << "no extra force while rising";
    body->SetVelocity({0.f, -10.f});
    host.Step(6);
    // Six steps are 0.1 s. A pull of 300 units per second squared would take off 30 in that time;
    // asking for 27 leaves room for the stepping.
    EXPECT_LT(body->velocity().y, -10.f - 0.09f * 300.f);
}

TEST_F(FlightFixture, DeathInResultsIsIgnoredAndAPipeNamedRedBottomSquashesOnlyThen) {
    host.Step();
    engine::GameObject& pipe = host.scene().CreateObject("piperedbottom");
    pipe.SetTag("Enemy");
    game->SetState(GAME_STATE::RESULTS);
    character->Die();
    EXPECT_FALSE(character->m_isDead);
    EXPECT_FLOAT_EQ(body->angularVelocity(), 0.f);
    // Called directly, so the pipe needs no collider and no place near the character. The squash
    // is checked as a range, not as one value.
    character->OnCollisionBegin(pipe);
    const float squashed = character->transform().localScale().y;
    EXPECT_GE(squashed, 0.3f);
    EXPECT_LE(squashed, 0.5f);

    game->SetState(GAME_STATE::IDLE);
    // Restores the full height, so that the second pipe starts from scale 1 and a squash by it
    // would show.
    character->Reset();
    EXPECT_FLOAT_EQ(character->transform().localScale().y, 1.f);
    pipe.SetName("pipegreentop");
    game->SetState(GAME_STATE::RESULTS);
    character->OnCollisionBegin(pipe);
    EXPECT_FLOAT_EQ(character->transform().localScale().y, 1.f);
}

}  // namespace
}  // namespace flight_test

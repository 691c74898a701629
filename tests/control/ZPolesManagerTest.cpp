/*
 * Checks how the controller's level shapes the jump obstacles: gap, barrier swing, ground sway,
 * city speed, hints and swing duration. SetUp() wires a ZPolesManager by hand beside the started
 * scene; a test then sets the level and calls Reset(), ChangeTime() or the pause methods. Results
 * are read from the transforms, the host's running tweens and the hint and speed widgets. Setting
 * a level changes nothing by itself here, so the level must be in place before the call under
 * test.
 */
#include "ControlFixture.h"

#include "engine/Tween.h"
#include "flight/ZPolesManager.h"
#include "support/ChangeParts.h"
#include "ui/ZMover.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ostream>
#include <string>

namespace control_test {
namespace {

// Where the ground is expected whenever a low level puts it back or its sway is held at the start.
const engine::Vec3 kGroundRest{1.3f, -5.2f, 0.f};

// The jump obstacles beside the small play scene; the controller's level drives them.
class ZPolesManagerTest : public ControlFixture {
protected:
    // Start() comes first because the obstacles are added to the running scene. The inner braces
    // end the SceneBuild before Step(), so the first step runs with everything wired.
    void SetUp() override {
        Start();
        {
            engine::SceneBuild build(host.scene());
            engine::GameObject& assembly = host.scene().CreateObject("objectPoleManager");
            poles = &assembly.AddComponent<ZPolesManager>();
            poles->m_objectTop = &assembly.CreateChild("objectTop");
            poles->m_objectBottom = &assembly.CreateChild("objectBottom");
            poles->m_objectGround = &host.scene().CreateObject("objectGround");
            poles->m_objectTutorial = &host.scene().CreateObject("objectTutorial");
            poles->m_rendererTutorial = &AddImage("poleHint");
            poles->m_textSpeed = &AddText("textSpeed");
            poles->m_spriteTutorial1 = hintFirst;
            poles->m_spriteTutorial2 = hintSecond;
            // One mover per list is enough; the gap test reads element 0 of both.
            poles->m_listCityFore = {&host.scene().CreateObject("cityFore").AddComponent<ZMover>()};
            poles->m_listCityBack = {&host.scene().CreateObject("cityBack").AddComponent<ZMover>()};
            support::ChangeWidgets(
                *game, [&](GameSceneWidgets& widgets) { widgets.m_objectPoleManager = &assembly; });
        }
        host.Step();
    }

    // The level goes in first because Reset() takes it from the controller.
    void ResetAt(int level) {
        game->SetLevel(level);
        poles->Reset();
    }

    // Local to the assembly, so the assembly's own up and down movement does not disturb these
    // readings.
    float TopY() const { return poles->m_objectTop->transform().localPosition().y; }
    float BottomY() const { return poles->m_objectBottom->transform().localPosition().y; }
    // Looks at the hint picture's object, which is separate from m_objectTutorial.
    bool HintShowing() const { return poles->m_rendererTutorial->gameObject().activeSelf(); }

    // Two distinct sprites, so comparing pointers tells which hint is showing.
    std::shared_ptr<engine::Sprite> hintFirst = MakeSprite();
    std::shared_ptr<engine::Sprite> hintSecond = MakeSprite();
    ZPolesManager* poles = nullptr;
};

// y is the top barrier's offset before any lift, and the bottom one mirrors it. cityK is the front
// city's speed to the left; the back city moves at half of it.
struct GapCase {
    int level;
    float y;
    bool barriersSwing;
    bool groundSways;
    float cityK;
    friend void PrintTo(const GapCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class ZPolesManagerGapTest : public ZPolesManagerTest,
                             public ::testing::WithParamInterface<GapCase> {};

TEST_P(ZPolesManagerGapTest, ResetShapesTheGapGroundAndCityByLevel) {
    const GapCase& c = GetParam();
    ResetAt(c.level);
    // Swinging barriers start 0.08 further apart on each side. At level 1 the top is at -0.05 +
    // 0.08 = 0.03 and the bottom at -0.03.
    const float lift = c.barriersSwing ? 0.08f : 0.f;
    EXPECT_FLOAT_EQ(TopY(), c.y + lift);
    EXPECT_FLOAT_EQ(BottomY(), -c.y - lift);
    EXPECT_EQ(host.tweens().IsTweening(*poles->m_objectTop), c.barriersSwing);
    EXPECT_EQ(host.tweens().IsTweening(*poles->m_objectBottom), c.barriersSwing);
    EXPECT_EQ(host.tweens().IsTweening(*poles->m_objectGround), c.groundSways);
    EXPECT_FALSE(poles->m_objectTutorial->activeSelf());
    EXPECT_FLOAT_EQ(poles->m_listCityFore[0]->currentSpeed, -c.cityK);
    EXPECT_FLOAT_EQ(poles->m_listCityBack[0]->currentSpeed, -0.5f * c.cityK);
}

// From level 0 up the barriers swing at the odd levels listed and the ground sways from level 4.
// The city factor fits level / 3 + 1 in whole numbers: 7 gives 3, 11 gives 4, 12 gives 5. Each
// case gets a fresh fixture, which matters because a ground once swaying keeps its tween at lower
// levels.
INSTANTIATE_TEST_SUITE_P(
    Levels, ZPolesManagerGapTest,
    ::testing::Values(GapCase{-1, 0.7f, false, false, 0.f}, GapCase{0, -0.05f, false, false, 1.f},
                      GapCase{1, -0.05f, true, false, 1.f}, GapCase{3, -0.1f, true, false, 2.f},
                      GapCase{4, -0.2f, false, true, 2.f}, GapCase{7, -0.25f, true, true, 3.f},
                      GapCase{9, -0.3f, true, true, 4.f}, GapCase{11, -0.325f, true, true, 4.f},
                      GapCase{12, -0.45f, false, true, 5.f}));

// Level -1 shows the first hint with no time limit, level 0 shows the second for a limited time,
// and level 1 shows none.
TEST_F(ZPolesManagerTest, FirstAndSecondPlayShowTheirHints) {
    ResetAt(-1);
    EXPECT_TRUE(HintShowing());
    EXPECT_EQ(poles->m_rendererTutorial->sprite, hintFirst);
    StepSeconds(6.f);
    EXPECT_TRUE(HintShowing()) << "the first hint stays until the next reset";

    ResetAt(0);
    EXPECT_TRUE(HintShowing());
    EXPECT_EQ(poles->m_rendererTutorial->sprite, hintSecond);
    // Brackets the hiding time: still visible at 5.4 s, gone at 5.6 s.
    StepSeconds(5.4f);
    EXPECT_TRUE(HintShowing());
    StepSeconds(0.2f);
    EXPECT_FALSE(HintShowing());

    ResetAt(1);
    EXPECT_FALSE(HintShowing());
}

// The hint's timer must not hang on the barrier movement, and hiding the hint must not lift the
// pause.
TEST_F(ZPolesManagerTest, SecondPlayHintHidesEvenWhileTheObstaclesStandStill) {
    ResetAt(0);
    poles->PauseMovement();
    StepSeconds(5.6f);
    EXPECT_FALSE(HintShowing());
    EXPECT_TRUE(poles->isPolePause);
}

TEST_F(ZPolesManagerTest, RepeatedResetsAtAnOddLevelKeepOneSwingPerBarrier) {
    ResetAt(1);
    host.Step();
    // Baseline with one swing per barrier. If a reset added swings instead of replacing them, two
    // barriers over five resets would leave ten more.
    const size_t running = host.tweens().activeCount();
    for (int i = 0; i < 5; ++i) {
        ResetAt(1);
        host.Step();
    }
    EXPECT_EQ(host.tweens().activeCount(), running);
}

TEST_F(ZPolesManagerTest, PauseHoldsTheSwingAndResumeOnlyAfterAPause) {
    // The level is set without a reset, so the barriers are still at 0; a resume that reset anyway
    // would move them off it.
    game->SetLevel(5);
    poles->ResumeMovement();
    EXPECT_FALSE(poles->isPolePause);
    EXPECT_FLOAT_EQ(TopY(), 0.f) << "a resume without a pause resets nothing";

    poles->PauseMovement();
    // The assembly's own height, which swings apart from the barriers inside it.
    const float held = poles->transform().localPosition().y;
    const engine::Vec3 ground = poles->m_objectGround->transform().localPosition();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(poles->transform().localPosition().y, held);
    EXPECT_EQ(poles->m_objectGround->transform().localPosition(), ground);

    // Below level 4 a reset leaves the ground's own tween alone, so it stays paused.
    game->SetLevel(2);
    poles->ResumeMovement();
    EXPECT_FALSE(poles->isPolePause);
    StepSeconds(0.5f);
    EXPECT_NE(poles->transform().localPosition().y, held);
    EXPECT_EQ(poles->m_objectGround->transform().localPosition(), kGroundRest)
        << "the ground is not resumed";
}

// A reset below level 4 moves the ground back but does not stop its tween. The position is read
// before any further step, because the next one may move it again.
TEST_F(ZPolesManagerTest, GroundKeepsSwayingWhenALowerLevelPutsItBack) {
    ResetAt(5);
    StepSeconds(0.3f);
    ResetAt(2);
    EXPECT_EQ(poles->m_objectGround->transform().localPosition(), kGroundRest);
    EXPECT_TRUE(host.tweens().IsTweening(*poles->m_objectGround));
}

struct SpeedCase {
    int level;
    float low;
    float high;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class ZPolesManagerSpeedTest : public ZPolesManagerTest,
                               public ::testing::WithParamInterface<SpeedCase> {};

// Duration and the count until the next change are random, hence twenty draws. The text shows
// twice the duration with two decimals, so 1.7 reads "3.40".
TEST_P(ZPolesManagerSpeedTest, NewDurationComesFromTheLevelsRangeAndShowsDoubled) {
    const SpeedCase& c = GetParam();
    game->SetLevel(c.level);
    for (int i = 0; i < 20; ++i) {
        poles->ChangeTime();
        EXPECT_GE(poles->m_currentTime, c.low);
        EXPECT_LE(poles->m_currentTime, c.high);
        EXPECT_GE(poles->m_beforechangeTime, 4);
        EXPECT_LE(poles->m_beforechangeTime, 7);
        EXPECT_EQ(poles->m_textSpeed->text(), fmt::format("{:.2f}", 2.f * poles->m_currentTime));
    }
}

// Levels 6 and 7, then 14 and 15, lie on either side of a range change; the durations get shorter
// as the level rises.
INSTANTIATE_TEST_SUITE_P(Levels, ZPolesManagerSpeedTest,
                         ::testing::Values(SpeedCase{6, 1.7f, 5.f}, SpeedCase{7, 1.4f, 4.f},
                                           SpeedCase{14, 1.4f, 4.f}, SpeedCase{15, 1.2f, 3.f}));

}  // namespace
}  // namespace control_test

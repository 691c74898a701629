// The modes on the real scene: the mode list and its entries, the play screen's next-mode
// button and the command line's start mode, through the automation driver.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"
#include "control/KVGamesceneInstance.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "scene/ModeRoster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ModeSelectTest = JumpGameTest;

// Keeps the order of the roster, which the next-mode test takes as the order of the cycle.
std::vector<int> OfferedModes() {
    std::vector<int> numbers;
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        if (mode.offered()) {
            numbers.push_back(mode.number);
        }
    }
    return numbers;
}

// The mode an entry is pressed for: the classic mode.
int TargetMode() {
    // Has to be an offered mode, as the list has no button for the others, and not mode 0, where a
    // fresh game already is.
    return mode_numbers::kClassic;
}

TEST_F(ModeSelectTest, TheListShowsEveryModesBestAndAnEntryTakesThePlayerToItsMode) {
    AcceptPrivacyAndPlay();
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        // A different best for each mode number, 3 for mode 0, 5 for mode 1, 7 for mode 2, so an
        // entry showing another mode's best is caught. The values are set in the running game
        // without a restart, before the list opens.
        host().prefs().SetInt(mode.saveName(), 3 + 2 * mode.number);
    }
    Do("click btn_modes");
    EXPECT_TRUE(Active("objectModeSelect"));
    EXPECT_FALSE(Active("rootUIScore"));
    EXPECT_EQ(State()["m_eState"], 0) << "the list holds play in the start state";
    for (const scene::RosterMode& mode : scene::kModeRoster) {
        const std::string entry = "btn_mode" + std::to_string(mode.number);
        // Checks both directions: an offered mode must have its button, and a mode that is not
        // offered must have none.
        EXPECT_EQ(host().scene().Find(entry) != nullptr, mode.offered()) << entry;
        if (mode.offered()) {
            EXPECT_EQ(Text("textModeBest" + std::to_string(mode.number)),
                      "BEST " + std::to_string(3 + 2 * mode.number));
        }
    }

    const int target = TargetMode();
    // Drops what was logged so far, so the "Change Mode!" found below comes from this click.
    engine::LogCapture::Instance().Clear();
    Do("click btn_mode" + std::to_string(target));
    Do("step 1");
    EXPECT_FALSE(Active("objectModeSelect"));
    EXPECT_TRUE(Active("rootUIScore"));
    const Answer state = State();
    EXPECT_EQ(state["m_currentMode"], target);
    // State 1 here against 0 while the list was up shows that play was released along with the
    // mode change.
    EXPECT_EQ(state["m_eState"], 1);
    EXPECT_EQ(state["best"], 3 + 2 * target);
    EXPECT_EQ(Prefs()["Mode"], target);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Change Mode!"));
}

TEST_F(ModeSelectTest, TheCloseButtonGoesBackToPlayInTheSameMode) {
    AcceptPrivacyAndPlay();
    Do("click btn_modes");
    Do("click btn_modeselect_close");
    EXPECT_FALSE(Active("objectModeSelect"));
    EXPECT_TRUE(Active("rootMain"));
    // A fresh game plays mode 0, and closing the list must leave it there while the state goes on
    // to 1.
    EXPECT_EQ(State()["m_currentMode"], 0);
    EXPECT_EQ(State()["m_eState"], 1);
}

TEST_F(ModeSelectTest, TheNextModeButtonCyclesThroughTheOfferedModes) {
    AcceptPrivacyAndPlay();
    std::vector<int> visited;
    const std::vector<int> offered = OfferedModes();
    // One click per offered mode makes a full round, with the stored mode checked after every
    // click.
    for (size_t change = 0; change < offered.size(); ++change) {
        Do("click btn_changemode");
        visited.push_back(State()["m_currentMode"]);
        EXPECT_EQ(Prefs()["Mode"], visited.back());
    }
    // The offered list turned by one place: from mode 0, a list of 0, 1, 2 is visited as 1, 2, 0.
    // This relies on the list not being empty and on mode 0 coming first in it.
    std::vector<int> expected(offered.begin() + 1, offered.end());
    expected.push_back(0);
    EXPECT_EQ(visited, expected);
}

TEST_F(ModeSelectTest, TheStartModeIsEnteredAfterStartUpThroughTheModeChange) {
    // SetUp() has already started a game without a start mode, and Start() reads this field, so it
    // takes a restart to apply it. Start() also clears the log, so the message checked below
    // belongs to the second start.
    m_startMode = TargetMode();
    Restart();
    const Answer state = State();
    EXPECT_EQ(state["m_currentMode"], TargetMode());
    EXPECT_EQ(state["m_eState"], 1);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Change Mode!"));
    EXPECT_TRUE(Active("objectPrivacyPolicy")) << "start-up ran as it always does";
}

TEST_F(ModeSelectTest, BackInTheJumpModeItsCameraAndStageAreBackAndNothingOfTheOtherStays) {
    AcceptPrivacyAndPlay();
    // The reference stays valid through the mode changes because this test never restarts the
    // game. Position and size are copied now, while the jump mode's view is still untouched.
    const engine::Camera& camera =
        *host().scene().Find("GameCamera")->GetComponent<engine::Camera>();
    const Answer jumpView = Do("find GameCamera")["position"];
    const float jumpSize = camera.orthographicSize;

    Do("click btn_modes");
    Do("click btn_mode" + std::to_string(mode_numbers::kOnePixel));
    EXPECT_TRUE(Active("OnePixelMode"));
    EXPECT_TRUE(Active("PoleWorld"));
    EXPECT_FALSE(Active("JumpMode"));
    // The mode waits in IDLE until the tap below puts it INGAME, so the change back happens during
    // a live run and has something to clean up.
    EXPECT_EQ(State()["modeState"], int(MODE_STATE_LEVEL::IDLE));
    EXPECT_NE(Do("find GameCamera")["position"], jumpView) << "the last pole mode has its own view";
    Do("tap");
    Do("step 10");
    EXPECT_EQ(State()["modeState"], int(MODE_STATE_LEVEL::INGAME));

    // Mid-flight, the next mode after the last one is the jump mode again.
    Do("click btn_changemode");
    EXPECT_EQ(State()["m_currentMode"], mode_numbers::kJump);
    EXPECT_TRUE(Active("JumpMode"));
    EXPECT_FALSE(Active("OnePixelMode"));
    EXPECT_FALSE(Active("PoleWorld")) << "the flying character and its poles are gone";
    EXPECT_EQ(Do("find GameCamera")["position"], jumpView);
    EXPECT_FLOAT_EQ(camera.orthographicSize, jumpSize);
    EXPECT_TRUE(camera.orthographic);

    // The agent plays on: a jump still lifts it off the ground.
    Do("wait 0.6");
    // Measured after a pause in the jump mode, as the height to compare the jump with. Ten steps
    // are a sixth of a second at 60 steps a second, and by then the character must be more than
    // 0.5 above it.
    const float ground = Do("find objectCharacter")["position"][1];
    Do("tap");
    Do("step 10");
    EXPECT_GT(float(Do("find objectCharacter")["position"][1]), ground + 0.5f);
}

}  // namespace

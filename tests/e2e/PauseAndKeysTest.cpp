// Pausing a run and playing with the keyboard, end to end on the real scene through the
// automation driver: the window losing the focus, the game going to the background and the
// pause button each stop a run under the pause overlay; its resume button counts 3, 2, 1 down
// before play goes on; Space, Enter and the Up arrow tap the play area only while nothing is
// in front of it.
#include "JumpGameFixture.h"

#include "app/ModeNumbers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PauseAndKeysTest : public JumpGameTest {
protected:
    float Height(const std::string& name) { return Do("find " + name)["position"][1]; }
    std::vector<float> Position(const std::string& name) {
        return Do("find " + name)["position"].get<std::vector<float>>();
    }

    // The highest the object gets above where it is, within `seconds`.
    float Rise(const std::string& name, double seconds) {
        const float start = Height(name);
        float peak = start;
        StepUntil(seconds, [&] {
            peak = std::max(peak, Height(name));
            return false;
        });
        return peak - start;
    }

    void StartClassicRun() {
        m_startMode = mode_numbers::kClassic;
        Restart();
        AcceptPrivacyAndPlay();
        Do("wait 0.5");
        Do("key space");
        ASSERT_EQ(State()["m_eState"], 4) << "the run is on";
    }

    float TimeScale() { return host().time().timeScale; }
};

class PauseTest : public PauseAndKeysTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PauseTest, StopsTheRunUnderTheOverlayAndTheResumeCountsInBeforePlayGoesOn) {
    StartClassicRun();
    EXPECT_TRUE(Active("btn_pause"));
    Do(GetParam());
    Do("step 1");
    EXPECT_TRUE(Active("PauseScene"));
    EXPECT_TRUE(Active("btn_resume"));
    EXPECT_FALSE(Active("btn_pause"));
    EXPECT_EQ(TimeScale(), 0.f);

    const std::vector<float> held = Position("scriptCharacter");
    const double clock = Do("wait 2")["time"];
    EXPECT_EQ(Position("scriptCharacter"), held);
    EXPECT_EQ(State()["m_eState"], 4) << "still the same run";

    Do("click btn_resume");
    EXPECT_FALSE(Active("btn_resume"));
    for (const char* figure : {"3", "2", "1"}) {
        EXPECT_EQ(Text("textCountIn"), figure);
        EXPECT_TRUE(Active("PauseScene"));
        EXPECT_EQ(Position("scriptCharacter"), held);
        Do("wait 1");
    }
    EXPECT_FALSE(Active("PauseScene"));
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_GT(Do("step 10")["time"].get<double>(), clock);
    EXPECT_NE(Position("scriptCharacter"), held);
    EXPECT_TRUE(Active("btn_pause"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseTest,
                         ::testing::Values("focus off", "pause", "click btn_pause"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PauseAndKeysTest, LosingTheFocusDuringTheCountInGoesBackToTheResumeButton) {
    StartClassicRun();
    Do("focus off");
    Do("click btn_resume");
    Do("wait 1.5");
    Do("focus off");
    Do("wait 3");
    EXPECT_TRUE(Active("btn_resume"));
    EXPECT_FALSE(Active("textCountIn"));
    EXPECT_EQ(TimeScale(), 0.f);
}

TEST_F(PauseAndKeysTest, OutsideARunLosingTheFocusPausesNothing) {
    AcceptPrivacyAndPlay();
    Do("focus off");
    Do("pause");
    Do("step 1");
    EXPECT_FALSE(Active("PauseScene"));
    EXPECT_FALSE(Active("btn_pause"));
    EXPECT_EQ(TimeScale(), 1.f);
}

struct KeyCase {
    int mode;
    const char* key;
    const char* character;
    float rise;
};

class TapKeyTest : public PauseAndKeysTest, public ::testing::WithParamInterface<KeyCase> {};

// A flap of a pole mode lifts the character by tens of units, a jump of the jump mode by a few
// (its world is smaller); a pole mode's character hovers by about two before the first tap.
TEST_P(TapKeyTest, TapsThePlayArea) {
    m_startMode = GetParam().mode;
    Restart();
    AcceptPrivacyAndPlay();
    Do("wait 0.5");
    ASSERT_EQ(State()["m_isAtMenu"], true);
    Do(std::string("key ") + GetParam().key);
    EXPECT_EQ(State()["m_eState"], 4);
    EXPECT_GT(Rise(GetParam().character, 0.5), GetParam().rise);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TapKeyTest,
    ::testing::Values(KeyCase{mode_numbers::kClassic, "space", "scriptCharacter", 10.f},
                      KeyCase{mode_numbers::kClassic, "return", "scriptCharacter", 10.f},
                      KeyCase{mode_numbers::kClassic, "up", "scriptCharacter", 10.f},
                      KeyCase{mode_numbers::kJump, "space", "objectCharacter", 2.f}),
    [](const auto& info) {
        return std::string(info.param.mode == mode_numbers::kJump ? "Jump" : "Classic") +
               info.param.key;
    });

TEST_F(PauseAndKeysTest, TapKeysDoNothingWhileTheSettingsPanelIsUp) {
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    Do("click btn_settings");
    const Answer before = State();
    for (const char* key : {"space", "return", "up"}) {
        Do(std::string("key ") + key);
    }
    Do("step 10");
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Active("objectSettings"));
    // The name's row lies under the middle of the screen: a finger there would start an edit.
    EXPECT_EQ(Text("textPlayerName"), "Player");
    EXPECT_FALSE(host().input().textInputActive());
}

}  // namespace

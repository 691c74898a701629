// The settings panel end to end on the real scene, through the automation driver: sound off
// silences every sound player at once and holds across a restart, reduced motion keeps the
// camera still at a death, and the player's name (typed, or as stored) is the one the
// leaderboard screen shows.
#include "JumpGameFixture.h"

#include "engine/Log.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class SettingsTest : public JumpGameTest {
protected:
    void OpenSettings() {
        Do("click btn_privacy_accept");
        Do("click objectPrivacyPolicyOK");
        Do("click btn_settings");
        Do("step 1");
        ASSERT_TRUE(Active("objectSettings"));
    }

    // The gain of every sound player's voice, and how many of them are playing.
    struct Voices {
        std::set<float> gains;
        int playing = 0;
        size_t count = 0;
    };
    Voices Audio() {
        const Answer audio = Do("audio");
        Voices voices;
        for (const Answer& voice : audio["voices"]) {
            voices.gains.insert(voice["gain"].get<float>());
            voices.playing += voice["playing"].get<bool>() ? 1 : 0;
            ++voices.count;
        }
        return voices;
    }

    void Backspaces(int count) {
        for (int i = 0; i < count; ++i) {
            Do("key backspace");
        }
    }

    // The name the leaderboard screen shows under its title.
    std::string LeaderboardName() {
        Do("click btn_leaderboard");
        Do("step 1");
        const std::string name = Text("Subtitle");
        Do("key escape");
        return name;
    }
};

TEST_F(SettingsTest, SoundOffMutesEveryPlayerAtOnceAndStaysOffAfterARestart) {
    OpenSettings();
    const Voices heard = Audio();
    // The sound service's sixteen players and the scene's own.
    EXPECT_GE(heard.count, 16u);
    EXPECT_GT(heard.playing, 0) << "the button sounds are still playing";
    EXPECT_EQ(heard.gains, std::set<float>{1.f});

    Do("click btn_sound");
    const Voices muted = Audio();
    EXPECT_GT(muted.playing, 0) << "the sounds already playing go on, silent";
    EXPECT_EQ(muted.gains, std::set<float>{0.f});
    EXPECT_EQ(Prefs()["settingSound"], 0);

    Restart();
    EXPECT_TRUE(Do("audio")["muted"]);
    Do("click btn_settings");
    EXPECT_GT(Audio().playing, 0);
    EXPECT_EQ(Audio().gains, std::set<float>{0.f});
    Do("click btn_sound");
    EXPECT_EQ(Audio().gains, std::set<float>{1.f});
    EXPECT_EQ(Prefs()["settingSound"], 1);
}

struct MotionCase {
    bool reduced;
    size_t cameraPoses;
};

class ReducedMotionTest : public SettingsTest, public ::testing::WithParamInterface<MotionCase> {};

// The jump mode's camera stands still through a whole tutorial attempt but for the shake of
// the crash.
TEST_P(ReducedMotionTest, ACrashShakesTheCameraUnlessMotionIsReduced) {
    OpenSettings();
    if (GetParam().reduced) {
        Do("click btn_reducedmotion");
    }
    Do("click btn_settingsclose");
    Do("click btn_play");
    std::set<std::vector<float>> poses;
    ASSERT_TRUE(StepUntil(15, [&] {
        poses.insert(Do("find GameCamera")["position"].get<std::vector<float>>());
        return State()["m_currentAttempts"] == 1;
    }));
    Do("wait 0.5");
    poses.insert(Do("find GameCamera")["position"].get<std::vector<float>>());
    EXPECT_EQ(poses.size(), GetParam().cameraPoses);
    EXPECT_EQ(Prefs().value("settingReducedMotion", 0), GetParam().reduced ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest,
                         ::testing::Values(MotionCase{false, 2}, MotionCase{true, 1}),
                         [](const auto& info) {
                             return std::string(info.param.reduced ? "Reduced" : "Full");
                         });

TEST_F(SettingsTest, TheTypedNameIsTheLeaderboardsNameAndEscapeDropsAnEdit) {
    OpenSettings();
    EXPECT_EQ(Text("textPlayerName"), "Player");
    Do("click btn_playername");
    Backspaces(6);
    Do("type Zoë Quartermaine-Smythe");
    EXPECT_EQ(Text("textPlayerName"), "Zoë Quartermaine|") << "16 characters and the caret";
    Do("key return");
    EXPECT_EQ(Prefs()["settingPlayerName"], "Zoë Quartermaine");

    Do("click btn_playername");
    Do("type xyz");
    Do("key escape");
    EXPECT_EQ(Text("textPlayerName"), "Zoë Quartermaine");
    EXPECT_TRUE(Active("objectSettings")) << "the first Escape only ends the edit";
    Do("key escape");
    EXPECT_FALSE(Active("objectSettings"));
    EXPECT_FALSE(host().quitRequested()) << "the back key closed the panel, not the game";

    EXPECT_EQ(LeaderboardName(), "Zoë Quartermaine");
    Restart();
    EXPECT_EQ(LeaderboardName(), "Zoë Quartermaine");
}

TEST_F(SettingsTest, AnEmptyNameFallsBackToTheDefaultWithAWarning) {
    OpenSettings();
    Do("click btn_playername");
    Backspaces(6);
    Do("type Ada");
    Do("key return");
    EXPECT_EQ(Prefs()["settingPlayerName"], "Ada");
    Do("click btn_playername");
    Backspaces(3);
    Do("key return");
    EXPECT_EQ(Text("textPlayerName"), "Player");
    EXPECT_EQ(Prefs()["settingPlayerName"], "Player");
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "Settings: a name is 1 to 16 printable characters, not all blanks; using \"Player\""));
}

// A stored name is input like any other: one warning, the default in its place, and nothing
// of it on screen.
class HostileNameTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileNameTest, GetsTheDefaultAndOneWarning) {
    host().prefs().SetString("settingPlayerName", GetParam());
    host().prefs().Save();
    Restart();
    const std::vector<std::string> lines = engine::LogCapture::Instance().Peek();
    const std::string warning =
        "Prefs: \"settingPlayerName\" is not a name of 1 to 16 printable characters; using "
        "\"Player\"";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1);
    EXPECT_EQ(Prefs()["settingPlayerName"], "Player");
    EXPECT_EQ(LeaderboardName(), "Player");
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values("", "   ", "Seventeen letters", "\x1b[31mred",
                                           "bad\xff utf", "\xc0\xaf", "left\u202Eright",
                                           "tab\there"));

TEST_F(SettingsTest, ANumberStoredAsTheNameGetsTheDefault) {
    host().prefs().SetInt("settingPlayerName", 42);
    host().prefs().Save();
    Restart();
    EXPECT_EQ(Prefs()["settingPlayerName"], "Player");
    EXPECT_EQ(LeaderboardName(), "Player");
}

}  // namespace

/*
 * Steps GameScene frame by frame to check what a frame does with the back key, a pause and taps,
 * how the background follows the level, what start-up writes to the store, and how the privacy
 * notice is answered. Keys are queued on the host and take effect in a later Step, while methods
 * called on the game are checked right after the call. Values that start-up reads, such as "Mode"
 * or "PrivacyPolicy", must be stored before Start.
 */
#include "ControlFixture.h"

#include "engine/Input.h"
#include "engine/Prefs.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Calls = std::vector<std::string>;

class GameSceneFrameTest : public ControlFixture {
protected:
    // The press is handled by the Step here, but the release stays queued until the next one. A
    // second PressBack therefore delivers that release ahead of its own press and counts as a new
    // press.
    void PressBack() {
        host.input().QueueKeyDown("escape");
        host.Step();
        host.input().QueueKeyUp("escape");
    }
};

TEST_F(GameSceneFrameTest, BackOnTheHomeScreenQuits) {
    Start();
    ASSERT_TRUE(home->m_isInHome);
    PressBack();
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(GameSceneFrameTest, BackDuringPlayOpensTheHomeScreen) {
    Start();
    game->PlayFromHomeShop();
    home->m_isInHome = false;
    // Raised by hand so that finding it false below shows that the back press ended play.
    game->SetInGame(true);
    PressBack();
    EXPECT_FALSE(host.quitRequested());
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_TRUE(home->m_isInHome);
    EXPECT_FALSE(game->IsInGame());
    PressBack();
    EXPECT_TRUE(host.quitRequested()) << "the next back press is on the home screen";
}

TEST_F(GameSceneFrameTest, PauseSkipsTheWholeFrameStep) {
    Start();
    // Both values are read after Start, which has already run a frame.
    const int updates = mode->updates;
    const float adsTime = game->adverts().m_currentAdsTime;
    ZGameMgr::instance->isPause = true;
    PressBack();
    host.Step(10);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(mode->updates, updates);
    EXPECT_FLOAT_EQ(game->adverts().m_currentAdsTime, adsTime);

    ZGameMgr::instance->isPause = false;
    // Eleven paused frames went by, one in PressBack and ten after it. The first frame after the
    // pause counts as one update and takes one frame off the advert time, so nothing is caught up.
    host.Step();
    EXPECT_EQ(mode->updates, updates + 1);
    EXPECT_FLOAT_EQ(game->adverts().m_currentAdsTime, adsTime - engine::Host::kHeadlessFrame);
}

TEST_F(GameSceneFrameTest, FirstTapLeavesTheMenuLaterTapsGoStraightToTheMode) {
    Start();
    mode->calls.clear();
    game->ButtonDown();
    EXPECT_EQ(game->state(), GAME_STATE::SHOOT);
    EXPECT_FALSE(game->progress().m_isAtMenu);
    // Back to IDLE by hand, so that a second change to SHOOT would be noticed.
    game->SetState(GAME_STATE::IDLE);
    game->ButtonDown();
    game->ButtonUp();
    EXPECT_EQ(game->state(), GAME_STATE::IDLE) << "only the first tap after a set-up";
    EXPECT_EQ(mode->calls, (Calls{"ButtonDown score=-1 tries=0", "ButtonDown score=-1 tries=0",
                                  "ButtonUp score=-1 tries=0"}));
}

// `entry` is the expected index into kBackgrounds.
struct ColorCase {
    int level;
    size_t entry;
    friend void PrintTo(const ColorCase& c, std::ostream* os) {
        *os << "level " << c.level << " -> entry " << c.entry;
    }
};

class GameSceneColorTest : public GameSceneFrameTest,
                           public ::testing::WithParamInterface<ColorCase> {};

TEST_P(GameSceneColorTest, BackgroundFollowsTheLevelRoundTheList) {
    Start();
    // Start may already have set the expected colour, above all for entry 0, so it is overwritten
    // to make UpdateColor do the work.
    camera->backgroundColor = engine::Color(0.f);
    game->SetLevel(GetParam().level);
    game->UpdateColor();
    EXPECT_EQ(camera->backgroundColor, kBackgrounds[GetParam().entry]);
}

// With four colours the entry is the level modulo 4: 5 gives 1, 4 gives 0 and 7 gives 3. The
// tutorial level -1 takes entry 0 instead of reaching before the list.
INSTANTIATE_TEST_SUITE_P(FourColours, GameSceneColorTest,
                         ::testing::Values(ColorCase{5, 1}, ColorCase{4, 0}, ColorCase{-1, 0},
                                           ColorCase{0, 0}, ColorCase{7, 3}));

TEST_F(GameSceneFrameTest, FirstRunStoresTheDefaultsAndShowsTheTutorialLevel) {
    Start();
    engine::Prefs& prefs = host.prefs();
    EXPECT_EQ(prefs.GetInt("birdbought0"), 1);
    EXPECT_EQ(prefs.GetInt("ballbought0"), 1);
    for (const char* key : {"birdbought1", "birdbought7", "ballbought1", "ballbought9"}) {
        // A stored 0 and a missing key might read the same, so the key's presence is checked apart
        // from its value.
        EXPECT_TRUE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key), 0) << key;
    }
    EXPECT_EQ(prefs.GetInt("Level"), 1);
    EXPECT_TRUE(prefs.HasKey("Attempts0"));
    EXPECT_EQ(prefs.GetInt(kSaveName), -1);
    // The advert counter begins at 2, not 0, which brings the first interstitial forward by two
    // failures.
    EXPECT_EQ(game->adverts().m_currentAds, 2);
    // The 35 s countdown has already lost the one frame that Start runs.
    EXPECT_FLOAT_EQ(game->adverts().m_currentAdsTime, 35.f - engine::Host::kHeadlessFrame);
    EXPECT_FALSE(game->IsInGame());
    EXPECT_EQ(game->widgets().m_textHit->text(), "0/100");
}

// Start-up overwrites the entry for agent 0 but keeps the stored purchase of agent 3, so its
// defaults must not replace values already there.
TEST_F(GameSceneFrameTest, StartUpForcesTheFirstAgentOwnedAndIgnoresTheStoredMode) {
    host.prefs().SetInt("birdbought0", 0);
    host.prefs().SetInt("birdbought3", 1);
    host.prefs().SetInt("Mode", 4);
    Start();
    EXPECT_EQ(host.prefs().GetInt("birdbought0"), 1);
    EXPECT_EQ(host.prefs().GetInt("birdbought3"), 1);
    EXPECT_EQ(game->GetCurrentMode(), 0);
}

}  // namespace
}  // namespace control_test

namespace control_test {
namespace {

class GameScenePrivacyTest : public ControlFixture {
protected:
    // The widget holds what is drawn; the Button is a separate component on the same object, and
    // it must exist because the result is dereferenced.
    engine::ui::Button& OkButton() const {
        return *game->widgets()
                    .m_objectPrivacyPolicyOK->gameObject()
                    .GetComponent<engine::ui::Button>();
    }
    bool PanelShowing() const { return game->widgets().m_objectPrivacyPolicy->activeSelf(); }
};

// Blue, and faded, so the OK of an unticked box never looks more pressable than a ticked one.
const engine::Color kBlue{0.f, 0.f, 1.f, 0.45f};

// OK stays pressable all along: unticked it only answers with the error sound.
TEST_F(GameScenePrivacyTest, FirstRunShowsTheNoticeUntilTickedAndConfirmed) {
    Start();
    // Gives the error sound a clip with a known name, so that PlayingClips can show that OK was
    // refused.
    support::ChangeSounds(
        *game, [&](GameSceneSounds& sounds) { sounds.m_audioError = MakeClip("error"); });
    ASSERT_TRUE(PanelShowing());
    EXPECT_EQ(game->widgets().m_objectPrivacyPolicyOK->color(), kBlue);
    EXPECT_TRUE(OkButton().interactable);

    game->PrivacyPolicyOK();
    EXPECT_TRUE(PanelShowing()) << "unticked, OK only complains";
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"error"});
    // A refused OK writes nothing, so the notice is still unanswered in the store.
    EXPECT_FALSE(host.prefs().HasKey("PrivacyPolicy"));

    game->PrivacyPolicyAccept();
    EXPECT_EQ(game->widgets().m_objectPrivacyPolicyAccept->sprite, spritePrivacyAccept);
    EXPECT_EQ(game->widgets().m_objectPrivacyPolicyOK->color(), engine::Color(1.f));
    // Each call flips the tick, so a second one takes it away along with the white OK.
    game->PrivacyPolicyAccept();
    EXPECT_EQ(game->widgets().m_objectPrivacyPolicyAccept->sprite, spritePrivacyNotSelected);
    EXPECT_TRUE(OkButton().interactable);
    EXPECT_EQ(game->widgets().m_objectPrivacyPolicyOK->color(), kBlue);
    game->PrivacyPolicyOK();
    EXPECT_TRUE(PanelShowing()) << "ticked and unticked again, OK still complains";

    game->PrivacyPolicyAccept();
    game->PrivacyPolicyOK();
    EXPECT_FALSE(PanelShowing());
    EXPECT_EQ(host.prefs().GetInt("PrivacyPolicy"), 1);
}

TEST_F(GameScenePrivacyTest, AcceptedNoticeIsNotShownAgain) {
    // Start-up decides whether to open the panel, so the answer has to be stored first.
    host.prefs().SetInt("PrivacyPolicy", 1);
    Start();
    EXPECT_FALSE(PanelShowing());
}

}  // namespace
}  // namespace control_test

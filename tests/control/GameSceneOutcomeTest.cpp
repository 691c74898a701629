/*
 * Checks what a success, a failure and a finished run do to the score, the tries, the coins, the
 * panels and the adverts. The tests call Score and Die on the game directly; the fixture's mode
 * records each call it receives with the score and tries at that moment, which fixes the order of
 * telling and counting. Delayed effects are reached by stepping time, often once just before and
 * once just after they are due. The adverts come from a fake that counts interstitials and holds
 * back a video's result until the test gives it.
 */
#include "ControlFixture.h"

#include "engine/Prefs.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Calls = std::vector<std::string>;

class GameSceneOutcomeTest : public ControlFixture {
protected:
    // Starts with the mode's stored level already at `level` (a fresh store starts at -1).
    void StartAtLevel(int level) {
        // Stored before Start, which reads it. The calls made during start-up are dropped, so a
        // test compares just its own.
        host.prefs().SetInt(kSaveName, level);
        Start();
        mode->calls.clear();
    }
};

// Both set-ups are hard ones and already see the first-run level of -1.
TEST_F(GameSceneOutcomeTest, StartUpSetsTheLevelUpTwice) {
    Start();
    EXPECT_EQ(mode->calls,
              (Calls{"Setuplevel(true) score=-1 tries=0", "Setuplevel(true) score=-1 tries=0"}));
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
    EXPECT_EQ(game->widgets().m_textScore->text(), "-1");
    EXPECT_EQ(game->widgets().m_textBest->text(), "JUMPS");
    EXPECT_EQ(game->widgets().m_textTries2->text(), "0 TRIES");
}

TEST_F(GameSceneOutcomeTest, ScoreTellsTheModeBeforeCountingThenEndsTheAttempt) {
    StartAtLevel(0);
    game->Score(1);
    // The mode hears Score while the count is still 0, and Die once it is 1: here a success ends
    // the attempt through the same call as a failure, yet adds no try.
    EXPECT_EQ(mode->calls, (Calls{"Score score=0 tries=0", "Die score=1 tries=0"}));
    EXPECT_EQ(game->widgets().m_textScore->text(), "1");
    EXPECT_EQ(game->widgets().m_textScoreShadow->text(), "1");
    EXPECT_EQ(host.prefs().GetInt(kSaveName), 1);
    EXPECT_EQ(game->GetCurrentCoins(), 10);
}

TEST_F(GameSceneOutcomeTest, DieTellsTheModeBeforeCountingTheTry) {
    StartAtLevel(0);
    game->Die();
    // The call still reports no tries although the counter reads 1 afterwards, so a mode that
    // needs the new number cannot take it from here.
    EXPECT_EQ(mode->calls, (Calls{"Die score=0 tries=0"}));
    EXPECT_EQ(game->progress().m_currentAttempts, 1);
    EXPECT_EQ(game->GetCurrentCoins(), 1);
    EXPECT_TRUE(game->widgets().m_objectMiss->activeSelf());
    StepSeconds(0.55f);
    EXPECT_FALSE(game->widgets().m_objectMiss->activeSelf());
}

TEST_F(GameSceneOutcomeTest, ResultsStateIgnoresBothOutcomes) {
    StartAtLevel(0);
    // Set by hand to stand for the time after an attempt, when late outcomes must change neither
    // the counters nor the mode.
    game->SetState(GAME_STATE::RESULTS);
    game->Score(1);
    game->Die();
    EXPECT_TRUE(mode->calls.empty());
    EXPECT_EQ(game->progress().m_currentScore, 0);
    EXPECT_EQ(game->progress().m_currentAttempts, 0);
}

TEST_F(GameSceneOutcomeTest, FailureWordComesFromTheTable) {
    const std::vector<std::string> words = {"WOOPS!", "ZERO!", "AGAIN!", "MAMA!", "PAPA!",
                                            "NOOO!",  "OUCH!", "NOOB!",  "DAB!",  "LOL!",
                                            "BAM!",   "MISS!", "SHOOT!"};
    StartAtLevel(0);
    // The word may differ from one death to the next, so twenty are tried. The test checks
    // membership of the table, not which word comes up.
    for (int i = 0; i < 20; ++i) {
        game->Die();
        EXPECT_NE(std::find(words.begin(), words.end(), game->widgets().m_textMiss->text()),
                  words.end())
            << game->widgets().m_textMiss->text();
    }
}

TEST_F(GameSceneOutcomeTest, FirstSuccessFromTheTutorialOpensNoPanel) {
    Start();
    game->Score(1);
    EXPECT_EQ(game->widgets().m_textScore->text(), "0");
    EXPECT_EQ(host.prefs().GetInt(kSaveName), 0);
    // Longer than the 1.35 s within which a normal success opens its panel, so the panel is held
    // back and not merely late.
    StepSeconds(2.f);
    EXPECT_FALSE(game->widgets().m_objectShareResults->activeSelf());
}

// `failures` is the number of deaths before the success, and `panelLine` the text the panel must
// then show.
struct TriesCase {
    const char* label;
    int failures;
    const char* panelLine;
    friend void PrintTo(const TriesCase& c, std::ostream* os) { *os << c.label; }
};

class GameSceneTriesTest : public GameSceneOutcomeTest,
                           public ::testing::WithParamInterface<TriesCase> {};

TEST_P(GameSceneTriesTest, TriesCountUpAndTheSuccessPanelTellsThem) {
    const TriesCase& c = GetParam();
    StartAtLevel(0);
    for (int n = 1; n <= c.failures; ++n) {
        game->Die();
        EXPECT_EQ(game->widgets().m_textTries2->text(), std::to_string(n) + " TRIES");
        // The key ends in the level number, here 0.
        EXPECT_EQ(host.prefs().GetInt("Attempts0"), n);
    }
    // The success clears the tries at once, while the panel appears more than a second later. The
    // panel's line must therefore be fixed before the counters are reset, or it would read 0 in
    // every case.
    game->Score(1);
    EXPECT_EQ(game->widgets().m_textTries2->text(), "0 TRIES");
    EXPECT_EQ(host.prefs().GetInt("Attempts0"), 0);

    // Closed at 1.2 s and open at 1.35 s; the next-level button follows by 2.4 s.
    StepSeconds(1.2f);
    EXPECT_FALSE(game->widgets().m_objectShareResults->activeSelf());
    StepSeconds(0.15f);
    ASSERT_TRUE(game->widgets().m_objectShareResults->activeSelf());
    EXPECT_TRUE(home->m_isInHome);
    EXPECT_FALSE(game->IsInGame());
    EXPECT_EQ(game->widgets().m_textResultsScore->text(), "1 JUMPS");
    EXPECT_EQ(game->widgets().m_textResultsDesc->text(), c.panelLine);
    EXPECT_FALSE(game->widgets().m_objectShareResultsNextLevel->activeSelf());
    StepSeconds(1.05f);
    EXPECT_TRUE(game->widgets().m_objectShareResultsNextLevel->activeSelf());

    game->PlayfromResults();
    EXPECT_FALSE(game->widgets().m_objectShareResults->activeSelf());
    EXPECT_FALSE(home->m_isInHome);
    EXPECT_TRUE(game->IsInGame());
}

INSTANTIATE_TEST_SUITE_P(Series, GameSceneTriesTest,
                         ::testing::Values(TriesCase{"three_failures", 3, "ONLY 3 TRIES!"},
                                           TriesCase{"first_try", 0, "ONLY 0 TRIES!"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The colour returned to belongs to the new level 1, not to level 0 where the attempt began.
TEST_F(GameSceneOutcomeTest, SuccessFlashesTheCameraThenReturnsToTheLevelColour) {
    StartAtLevel(0);
    game->Score(1);
    EXPECT_EQ(camera->backgroundColor, kScoreFlash);
    StepSeconds(0.12f);
    EXPECT_EQ(camera->backgroundColor, kBackgrounds[1]);
}

// A run (a mode whose scores do not end the attempt) counts from zero, keeps its best, and
// ends at its death with the run's results; nothing counts after it until the retry.
TEST_F(GameSceneOutcomeTest, RunCountsFromZeroAndEndsAtDeathWithItsResults) {
    // A best of 1 lets the run first equal it and then pass it, and tells the best apart from the
    // run's own count, which starts at 0.
    host.prefs().SetInt(kSaveName, 1);
    Build();
    // Set between Build and the first step, so that start-up already treats the mode as a run.
    mode->endsAttempt = false;
    engine::GameObject& results = host.scene().CreateObject("objectRunResults");
    results.SetActive(false);
    support::ChangeWidgets(*game, [&](GameSceneWidgets& widgets) {
        widgets.m_objectRunResults = &results;
        widgets.m_textRunScore = &AddText("textRunScore");
        widgets.m_textRunBest = &AddText("textRunBest");
    });
    host.Step();
    mode->calls.clear();
    EXPECT_EQ(game->widgets().m_textScore->text(), "0");

    game->Score(1);
    game->Score(1);
    EXPECT_EQ(mode->calls, (Calls{"Score score=0 tries=0", "Score score=1 tries=0"}));
    EXPECT_EQ(host.prefs().GetInt(kSaveName), 2) << "stored as the run passes the best";
    game->Die();
    EXPECT_EQ(host.prefs().GetInt(kSaveName), 2);
    // The first death has put the game in RESULTS, so this death and the point after it are
    // ignored.
    game->Die();
    game->Score(1);
    EXPECT_EQ(game->progress().m_currentAttempts, 1) << "one death per run";
    EXPECT_EQ(game->state(), GAME_STATE::RESULTS);
    StepSeconds(2.f);
    // Two seconds would be enough for the success panel, so a run must not open it beside its own
    // results.
    EXPECT_FALSE(game->widgets().m_objectShareResults->activeSelf());
    EXPECT_TRUE(game->widgets().m_objectRunResults->activeSelf());
    EXPECT_EQ(game->widgets().m_textRunScore->text(), "2");
    EXPECT_EQ(game->widgets().m_textRunBest->text(), "BEST 2");

    game->Retry();
    EXPECT_FALSE(game->widgets().m_objectRunResults->activeSelf());
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
    EXPECT_EQ(game->widgets().m_textScore->text(), "0");
}

// Interstitial cadence ---------------------------------------------------------------------

class GameSceneInterstitialTest : public GameSceneOutcomeTest {
protected:
    void Fail(int times) {
        for (int i = 0; i < times; ++i) {
            game->Die();
        }
    }
};

// The counter starts at 2 and an interstitial needs more than 10: eight failures give 10, the
// ninth gives 11 and shows one. It then restarts from 0 with 90 s to wait, so the next takes
// eleven failures as well as the time.
TEST_F(GameSceneInterstitialTest, NinthFailureAfterTheStartDelayShowsOneThenElevenMoreAndNinety) {
    StartAtLevel(0);
    StepSeconds(35.1f);
    Fail(8);
    EXPECT_EQ(ads.interstitialsShown, 0);
    Fail(1);
    EXPECT_EQ(ads.interstitialsShown, 1);
    EXPECT_EQ(game->adverts().m_currentAds, 0);
    EXPECT_FLOAT_EQ(game->adverts().m_currentAdsTime, 90.f);

    Fail(11);
    EXPECT_EQ(ads.interstitialsShown, 1) << "the cool-down has not run out";
    // The counter is already at 11, so the first failure after the wait shows one.
    StepSeconds(90.1f);
    Fail(1);
    EXPECT_EQ(ads.interstitialsShown, 2);

    StepSeconds(90.1f);
    Fail(10);
    EXPECT_EQ(ads.interstitialsShown, 2);
    Fail(1);
    EXPECT_EQ(ads.interstitialsShown, 3);
}

TEST_F(GameSceneInterstitialTest, CounterAboveTenWaitsForTheCoolDown) {
    StartAtLevel(0);
    // Puts the counter over its limit with half a second left. The failure in that time is still
    // counted, giving 12, and the advert comes with the next failure, not when the time runs out.
    game->SetAdvertCadence({.m_currentAds = 11, .m_currentAdsTime = 0.5f});
    Fail(1);
    EXPECT_EQ(ads.interstitialsShown, 0);
    EXPECT_EQ(game->adverts().m_currentAds, 12);
    StepSeconds(0.5f);
    Fail(1);
    EXPECT_EQ(ads.interstitialsShown, 1);
    EXPECT_EQ(game->adverts().m_currentAds, 0);
}

TEST_F(GameSceneInterstitialTest, TutorialFailuresNeverShowOne) {
    Start();
    ASSERT_EQ(game->progress().m_currentLevel, -1);
    // Past the 35 s start delay, so the level is what holds the advert back.
    StepSeconds(40.f);
    Fail(30);
    EXPECT_EQ(ads.interstitialsShown, 0);
    // 2 + 30: tutorial failures are counted although they show nothing.
    EXPECT_EQ(game->adverts().m_currentAds, 32);
}

// Continue by video ------------------------------------------------------------------------

TEST_F(GameSceneOutcomeTest, FinishedVideoContinuesAtOnceOthersSetUpASecondLater) {
    StartAtLevel(0);
    game->Die();
    game->ShowRewardedVideo();
    ASSERT_EQ(ads.rewardedPlacements, (std::vector<std::string>{"rewardedVideo"}));
    // The fake keeps the game's callback, and calling it plays the part of the video ending with
    // this result.
    ads.pendingRewarded(engine::ShowResult::Finished);
    EXPECT_EQ(game->state(), GAME_STATE::START);
    EXPECT_EQ(game->widgets().m_textLevel->text(), "Continue");
    EXPECT_EQ(game->progress().m_currentAttempts, 1) << "a continue leaves the counters alone";

    // Cleared so that the set-up after the skipped video stands alone in the log. It comes between
    // 0.9 s and 1.05 s and still sees the one try, so skipping keeps the counters too.
    mode->calls.clear();
    game->ShowRewardedVideo();
    ads.pendingRewarded(engine::ShowResult::Skipped);
    StepSeconds(0.9f);
    EXPECT_TRUE(mode->calls.empty());
    StepSeconds(0.15f);
    EXPECT_EQ(mode->calls, (Calls{"Setuplevel(true) score=0 tries=1"}));
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
}

}  // namespace
}  // namespace control_test

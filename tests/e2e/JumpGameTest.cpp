/*
 * Plays the game from the outside and compares what the player sees with what the game stores:
 * commands go in through Do(), and Text(), Active(), State() and Prefs() read back the result. The
 * tests go from a first start through a restart, crashes, successes, a purchase, two special
 * agents and the back key. Where a test needs a particular store, it writes the values through
 * host().prefs(), saves and calls Restart(), so that the next start picks them up. SetUp() has
 * already made one start by then, with the first-start defaults.
 */
#include "JumpGameFixture.h"

#include "app/ZGameMgr.h"
#include "arcade/ZOrvoCade.h"
#include "control/GameScene.h"
#include "modes/PWCharacter.h"
#include "modes/PWCharacterClone.h"
#include "shop/HomeShopScene.h"

#include <set>

std::string JumpGameTest::ModeZeroKey() {
    // Read from the running game's manager, so it is called while a game is up; RestartReturning()
    // asks for it before its Restart().
    return ZGameMgr::instance->m_listLeaderboard[0].saveName;
}

namespace {

using Answer = engine::Driver::Answer;

// Every key a first start stores, with its default.
Answer FirstStartDefaults() {
    // The first-start test compares the whole store, so one key too many or too few here fails it
    // just as a wrong value does. Keys are case-sensitive: "attempts" is a different entry from
    // the numbered "Attempts0" and on.
    Answer expected = {{"Hit", 0},
                       {"Mode", 0},
                       {"currentBird", 0},
                       {"currentPurchaseCount", 0},
                       {"attempts", 0},
                       {"achievement_onetries", 0},
                       {"achievement_level", 0},
                       {"achievement_level_count", 0},
                       {"currentUnlockedBird", 0},
                       {"Level", 1},
                       {"currentAgentUnlocked", 1},
                       {"currentAgentSelected", 0}};
    // Entry 0 starts out owned: birdbought0 is 1, birdbought1 to birdbought7 are 0.
    for (int n = 0; n < 8; ++n) {
        expected["birdbought" + std::to_string(n)] = n == 0 ? 1 : 0;
    }
    for (int n = 0; n < 10; ++n) {
        expected["ballbought" + std::to_string(n)] = n == 0 ? 1 : 0;
    }
    for (int n = 0; n < 7; ++n) {
        expected["Attempts" + std::to_string(n)] = 0;
    }
    return expected;
}

}  // namespace

TEST_F(JumpGameTest, FirstStartShowsThePrivacyNoticeTheTutorialCounterAndStoresTheDefaults) {
    EXPECT_TRUE(Active("objectPrivacyPolicy"));
    EXPECT_EQ(Text("textScore"), "-1");
    EXPECT_EQ(Text("textBest"), "JUMPS");
    EXPECT_EQ(Text("textTries2"), "0 TRIES");

    Answer expected = FirstStartDefaults();
    // The same -1 that textScore shows: the tutorial success still lies ahead and brings the score
    // to 0.
    expected[ModeZeroKey()] = -1;
    expected["rateus"] = 0;
    expected["followus"] = 0;
    for (const char* key : {"rewardsShare", "rewardLikeUs", "rewardFollowUs", "rewardMoreGames",
                            "rewardRateUs", "rewardSubscribe", "rewardFollowTwitch"}) {
        expected[key] = 0;
    }
    expected["updateVersion3"] = 1;
    const Answer stored = Prefs();
    // The first start's date and time, checked by the rewards' own tests.
    ASSERT_TRUE(stored.contains("rewardDaily"));
    // Copied from the actual store, so this key matches whatever the clock said. The ASSERT above
    // has to come first, since reading a missing key of a const JSON object is undefined.
    expected["rewardDaily"] = stored["rewardDaily"];
    // Stored keys come sorted; the comparison ignores order.
    EXPECT_EQ(nlohmann::json(stored), nlohmann::json(expected));
}

TEST_F(JumpGameTest, ARestartKeepsTheStoreAndGivesTheFirstAgentBack) {
    AcceptPrivacyAndPlay();
    // Takes the first agent away on purpose; the start must set it back to 1 while leaving
    // birdbought3 and the coins in "Hit" as they were saved.
    host().prefs().SetInt("birdbought0", 0);
    host().prefs().SetInt("birdbought3", 1);
    host().prefs().SetInt("Hit", 42);
    host().prefs().Save();

    Restart();

    const Answer prefs = Prefs();
    EXPECT_EQ(prefs["birdbought0"], 1);
    EXPECT_EQ(prefs["birdbought3"], 1);
    EXPECT_EQ(prefs["Hit"], 42);
    EXPECT_EQ(prefs["PrivacyPolicy"], 1);
    EXPECT_FALSE(Active("objectPrivacyPolicy"));
    EXPECT_EQ(State()["m_currentHits"], 42);
}

TEST_F(JumpGameTest, ACrashCountsATryPaysOneCoinAndShowsAFailureWord) {
    AcceptPrivacyAndPlay();
    // No tap is sent and no bot is enabled, so the attempt fails by itself within 15 seconds, at
    // most 900 single steps.
    ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == 1; }));

    EXPECT_EQ(Text("textTries2"), "1 TRIES");
    EXPECT_EQ(State()["m_currentHits"], 1);
    EXPECT_EQ(Prefs()["Attempts0"], 1);
    static const std::set<std::string> kWords = {"WOOPS!", "ZERO!", "AGAIN!", "MAMA!", "PAPA!",
                                                 "NOOO!",  "OUCH!", "NOOB!",  "DAB!",  "LOL!",
                                                 "BAM!",   "MISS!", "SHOOT!"};
    // The word may be any from the set, so the check is for membership and prints the text when it
    // is not found.
    EXPECT_TRUE(kWords.contains(Text("textMiss"))) << Text("textMiss");
    EXPECT_TRUE(Active("objectMiss"));
    Do("wait 0.6");
    EXPECT_FALSE(Active("objectMiss"));
}

TEST_F(JumpGameTest, TheTutorialSuccessOpensNoPanelAndTheNextOneOpensIt) {
    AcceptPrivacyAndPlay();
    EnableAutoplay(host());
    ASSERT_TRUE(ReachScore(0));
    EXPECT_EQ(Text("textScore"), "0");
    EXPECT_EQ(Prefs()[ModeZeroKey()], 0);
    // Longer than the 1.2 + 0.15 = 1.35 seconds after which the next success has its panel open,
    // so a panel opened here by mistake would be seen.
    Do("wait 1.4");
    EXPECT_FALSE(Active("objectShareResults"));

    ASSERT_TRUE(ReachScore(1));
    // The two waits bracket the opening: still closed at 1.2 seconds, open by 1.35.
    Do("wait 1.2");
    EXPECT_FALSE(Active("objectShareResults"));
    Do("wait 0.15");
    EXPECT_TRUE(Active("objectShareResults"));
    EXPECT_EQ(Text("textResultsScore"), "1 JUMPS");
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("New High Score!"));
}

TEST_F(JumpGameTest, FailuresCountUpAndTheNextSuccessReportsThemOnThePanel) {
    AcceptPrivacyAndPlay();
    EnableAutoplay(host());
    ASSERT_TRUE(ReachScore(0));
    // With the bot off nobody taps, so the following attempts fail one after another.
    DisableAutoplay();

    for (int tries = 1; tries <= 3; ++tries) {
        ASSERT_TRUE(StepUntil(15, [&] { return State()["m_currentAttempts"] == tries; }));
        EXPECT_EQ(Text("textTries2"), std::to_string(tries) + " TRIES");
    }
    // The bot takes over; it may need an attempt or two of its own.
    EnableAutoplay(host());
    int failures = 0;
    ASSERT_TRUE(StepUntil(120, [&] {
        const Answer state = State();
        // The counter is back at 0 once the success is in, so the highest value seen on the way is
        // kept. With three failures from the loop above and one by the bot it ends at 4, and the
        // panel must read "ONLY 4 TRIES!".
        failures = std::max(failures, state["m_currentAttempts"].get<int>());
        return state["m_currentScore"] == 1;
    }));
    EXPECT_GE(failures, 3);
    EXPECT_EQ(Text("textTries2"), "0 TRIES");
    Do("wait 1.35");
    EXPECT_EQ(Text("textResultsDesc"), "ONLY " + std::to_string(failures) + " TRIES!");
}

TEST_F(JumpGameTest, BuyingTheNextAgentWithExactlyItsPriceKeepsTheHomeScreenOpen) {
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    // Copied as a number before Restart() tears down the game that owns the shop.
    const int price = GameScene::instance->shop().m_listAgents[1].price;
    host().prefs().SetInt("Hit", price);
    host().prefs().Save();
    Restart();

    Do("click btn_next");
    EXPECT_EQ(Text("textPrice"), "BUY " + std::to_string(price));
    // The first press spends the coins and stays on the home screen; the second press, further
    // down, starts play. The unlocked count goes from its default 1 to 2.
    Do("click btn_play");

    const Answer prefs = Prefs();
    EXPECT_EQ(prefs["Hit"], 0);
    EXPECT_EQ(prefs["birdbought1"], 1);
    EXPECT_EQ(prefs["currentAgentUnlocked"], 2);
    EXPECT_TRUE(Active("objectHomeShop"));
    EXPECT_FALSE(Active("textPrice"));

    Do("click btn_play");
    EXPECT_FALSE(Active("objectHomeShop"));
}

TEST_F(JumpGameTest, TheFreezingAgentStopsTheBarriersAndTheSplittingAgentMakesThreeCopies) {
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    // Owning all eight agents makes the selected one playable without a purchase. The restart is
    // what brings the selection into the game, so the lambda can be called again for another
    // agent.
    const auto playWithAgent = [&](int agent) {
        for (int n = 0; n < 8; ++n) {
            host().prefs().SetInt("birdbought" + std::to_string(n), 1);
        }
        host().prefs().SetInt("currentAgentUnlocked", 8);
        host().prefs().SetInt("currentAgentSelected", agent);
        host().prefs().Save();
        Restart();
        Do("click btn_play");
    };
    const auto height = [&] { return Do("find objectPoleManager")["position"][1].get<float>(); };

    playWithAgent(PWCharacter::kFreezingAgent);
    const float frozen = height();
    Do("wait 1");
    EXPECT_FLOAT_EQ(height(), frozen);

    // Also the counterpart to the freeze check: with this agent the same object does change its
    // height, so the equality above is not just a barrier that never moves.
    playWithAgent(PWCharacter::kSplittingAgent);
    const float moving = height();
    Do("wait 0.5");
    EXPECT_NE(height(), moving);
    Do("tap");
    Do("wait 0.2");
    // After this second tap the original character is inactive and three clones are in the scene.
    Do("tap");
    EXPECT_FALSE(Active("objectCharacter"));
    EXPECT_EQ(host().scene().FindObjectsOfType<PWCharacterClone>().size(), 3u);
}

TEST_F(JumpGameTest, TheBackKeyClosesTheArcadeThenQuitsOnTheHomeScreenAndOpensItElsewhere) {
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");

    Do("click btn_arcade");
    Do("wait 0.5");
    // An ASSERT, because the escape key would mean something else if the arcade had not opened: on
    // the home screen it asks to quit.
    ASSERT_TRUE(ZOrvoCade::Instance()->PanelEnabled());
    Do("key escape");
    Do("wait 0.5");
    EXPECT_FALSE(ZOrvoCade::Instance()->PanelEnabled());
    EXPECT_TRUE(Active("objectHomeShop"));
    EXPECT_FALSE(host().quitRequested());

    Do("click btn_play");
    EXPECT_FALSE(Active("objectHomeShop"));
    // The same key leads from play to the home screen first, and it takes another press there
    // before a quit is requested. The request is a flag on the host, so the test can still read it
    // afterwards.
    Do("key escape");
    EXPECT_TRUE(Active("objectHomeShop"));
    EXPECT_FALSE(host().quitRequested());

    Do("key escape");
    EXPECT_TRUE(host().quitRequested());
}

/*
 * Checks the coin balance of a running GameScene: the stored "Hit" value, the bar's fill and
 * colour, the text beside it, the sounds, and the notice that leads to the home screen. A test
 * seeds the preferences, starts the game, leaves the home screen, then changes the balance and
 * steps time forward to catch the delayed effects. The price behind the bar depends on the agents
 * owned: 100 at first, 300 with one left to buy, 9999 with none left. Waits come in pairs that
 * bracket a delay, so changing a duration in the game means moving both.
 */
#include "ControlFixture.h"

#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace control_test {
namespace {

using Clips = std::vector<std::string>;

class GameSceneCoinsTest : public ControlFixture {
protected:
    // Starts with `coins` stored and the home screen put away, as during play.
    void StartWithCoins(int coins) {
        // The balance is taken from the store during start-up, so it has to be written before
        // Start.
        host.prefs().SetInt("Hit", coins);
        Start();
        LeaveHome();
    }

    // Clears m_isInHome by hand too, so that finding it true later shows the home screen was
    // opened again.
    void LeaveHome() {
        game->PlayFromHomeShop();
        home->m_isInHome = false;
    }

    // The notice is drawn by the tutorial's renderer, so an active object alone does not tell
    // which picture is up; check the sprite as well where that matters.
    bool NoticeShowing() const {
        return game->widgets().m_rendererTutorial->gameObject().activeSelf();
    }
};

TEST_F(GameSceneCoinsTest, SmallGainFillsAtOnceAndSettlesAFifthOfASecondLater) {
    StartWithCoins(0);
    game->AddCoins(5, true);
    EXPECT_FLOAT_EQ(BarFill(), 0.05f);
    EXPECT_EQ(bar->color(), kBarGain);
    EXPECT_EQ(game->widgets().m_textHit->text(), "5/100");
    EXPECT_EQ(host.prefs().GetInt("Hit"), 5);
    EXPECT_EQ(PlayingClips(), (Clips{"Coin"}));
    // 0.15 s and then 0.25 s after the gain lie on either side of the 0.2 s at which the colour
    // settles.
    StepSeconds(0.15f);
    EXPECT_EQ(bar->color(), kBarGain);
    StepSeconds(0.1f);
    EXPECT_EQ(bar->color(), kBarYellow);
    EXPECT_FLOAT_EQ(BarFill(), 0.05f);
}

TEST_F(GameSceneCoinsTest, LargeGainAnimatesOverSixTenthsWithGainAndFullSounds) {
    StartWithCoins(0);
    game->AddCoins(10, false);
    EXPECT_EQ(bar->color(), kBarGain);
    EXPECT_EQ(PlayingClips(), (Clips{"Coin", "Gain"}));
    EXPECT_EQ(game->widgets().m_textHit->text(), "10/100");
    StepSeconds(0.3f);
    // Ease-in cubic: at half the time an eighth of the way (linear would be half).
    EXPECT_GT(BarFill(), 0.f);
    // An eighth of 0.1 is 0.0125 and half of it is 0.05, so this bound tells the curves apart and
    // leaves room for frame rounding.
    EXPECT_LT(BarFill(), 0.025f);
    EXPECT_EQ(PlayingClips(), (Clips{"Coin", "Gain"}));
    // 0.62 s in total, just past the 0.6 s animation; "Full" is heard at its end and not before.
    StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(BarFill(), 0.1f);
    EXPECT_EQ(bar->color(), kBarYellow);
    EXPECT_EQ(PlayingClips(), (Clips{"Coin", "Gain", "Full"}));
}

// `coins` is the balance before the test adds five more.
struct SettleCase {
    const char* label;
    int coins;
    engine::Color settled;
    friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.label; }
};

class GameSceneSettleTest : public GameSceneCoinsTest,
                            public ::testing::WithParamInterface<SettleCase> {};

// 115 + 5 = 120 is over the agent price of 100 but under the skin price of 300, so the bar settles
// yellow; 295 + 5 = 300 meets the skin price and settles in the full colour. Both ratios exceed 1,
// hence the capped fill.
TEST_P(GameSceneSettleTest, SettledColourComparesWithTheSkinPrice) {
    StartWithCoins(GetParam().coins);
    game->AddCoins(5, false);
    StepSeconds(0.25f);
    EXPECT_EQ(bar->color(), GetParam().settled);
    EXPECT_FLOAT_EQ(BarFill(), 1.f) << "the fill is capped at the agent price";
}

// The label becomes part of the test's name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Balances, GameSceneSettleTest,
                         ::testing::Values(SettleCase{"below_skin_price", 115, kBarYellow},
                                           SettleCase{"at_skin_price", 295, kBarFull}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameSceneCoinsTest, ReachingTheAgentPriceNoticesOnceAndOpensTheHomeScreen) {
    StartWithCoins(95);
    game->AddCoins(5, false);
    EXPECT_FALSE(NoticeShowing());
    StepSeconds(0.25f);
    ASSERT_TRUE(NoticeShowing());
    EXPECT_EQ(game->widgets().m_rendererTutorial->sprite, spriteNewAvailable);
    EXPECT_TRUE(game->IsUnlocking());

    // 3.65 s after the gain the home screen is still closed, and at 3.75 s it is open.
    StepSeconds(3.4f);
    EXPECT_FALSE(homeObject->activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_TRUE(home->m_isInHome);
    EXPECT_FALSE(game->IsInGame());
    EXPECT_FALSE(NoticeShowing());
    EXPECT_EQ(home->m_currentCharIndex, 1) << "opened on the next agent to buy";
    EXPECT_EQ(home->m_textPrice->text(), "BUY 100");

    LeaveHome();
    // The balance goes from 100 to 105, still at or above the price, so comparing the two again
    // would repeat the notice. Four seconds cover both the notice and the opening that follows it.
    game->AddCoins(5, false);
    StepSeconds(4.f);
    EXPECT_FALSE(NoticeShowing());
    EXPECT_FALSE(homeObject->activeSelf()) << "the notice fires once per unlock";
}

TEST_F(GameSceneCoinsTest, OneAgentLeftSubtractShowsFullAddShowsTheRatio) {
    OwnAgentsBelow(2);
    StartWithCoins(250);
    game->SubtractCoins(100);
    EXPECT_EQ(game->GetCurrentCoins(), 150);
    EXPECT_EQ(host.prefs().GetInt("Hit"), 150);
    EXPECT_FLOAT_EQ(BarFill(), 1.f);
    EXPECT_EQ(bar->color(), kBarFull);
    EXPECT_EQ(game->widgets().m_textHit->text(), "150/300");
    // 153 of 300 is 0.51: the next gain replaces the full bar left by the subtraction with the
    // true ratio.
    game->AddCoins(3, false);
    EXPECT_FLOAT_EQ(BarFill(), 0.51f);
}

TEST_F(GameSceneCoinsTest, EveryAgentOwnedShowsAFullBarAgainstNineNineNineNine) {
    OwnAgentsBelow(3);
    StartWithCoins(40);
    EXPECT_EQ(game->widgets().m_textHit->text(), "40/9999");
    game->AddCoins(5, false);
    EXPECT_FLOAT_EQ(BarFill(), 1.f);
    EXPECT_EQ(bar->color(), kBarFull);
    StepSeconds(4.f);
    EXPECT_FALSE(NoticeShowing());
}

TEST_F(GameSceneCoinsTest, ARichPlayerOwningEveryAgentIsNeverCalledHome) {
    OwnAgentsBelow(3);
    // 20000 is above even the 9999 shown when nothing is left to buy, so a bare comparison of
    // balance and price would start the notice.
    StartWithCoins(20000);
    game->AddCoins(5, false);
    StepSeconds(4.f);
    EXPECT_FALSE(NoticeShowing());
    EXPECT_FALSE(game->IsUnlocking());
    EXPECT_FALSE(homeObject->activeSelf());
}

TEST_F(GameSceneCoinsTest, TheLastAgentBoughtWhileTheNoticeShowsKeepsTheHomeScreenOnIt) {
    OwnAgentsBelow(2);
    StartWithCoins(295);
    game->AddCoins(5, false);
    StepSeconds(0.25f);
    ASSERT_TRUE(NoticeShowing());
    home->CharPrev();
    home->PlayButton();
    // With agents 0 to 2 owned this is 3, one past the last index, so the opening still pending
    // from the notice cannot use it as the agent to show.
    ASSERT_EQ(home->GetCurrentAgentUnlocked(), 3);
    StepSeconds(4.f);
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_EQ(home->m_currentCharIndex, 2);
    EXPECT_EQ(home->m_textName->text(), game->shop().m_listAgents[2].name);
}

TEST_F(GameSceneCoinsTest, SkinSpendCountsAPurchaseAndShowsTheNextSkinPrice) {
    StartWithCoins(400);
    game->SpendCoins(300);
    EXPECT_EQ(game->GetCurrentCoins(), 100);
    EXPECT_EQ(game->shop().m_currentPurchaseCount, 1);
    EXPECT_EQ(game->widgets().m_textHit->text(), "100/500");
    EXPECT_FLOAT_EQ(BarFill(), 0.2f);
    EXPECT_EQ(bar->color(), kCoinYellow);
    game->AddCoins(50, false);
    // Stops while the gain is still animating, so the reset has to replace a moving fill.
    // ResetCoins keeps the balance: 150 of the next skin price of 500 gives 0.3.
    StepSeconds(0.1f);
    game->ResetCoins();
    EXPECT_FLOAT_EQ(BarFill(), 0.3f);
}

TEST_F(GameSceneCoinsTest, PaymentsAreWholeOrRefusedAndTheBalanceStaysWithinItsRange) {
    StartWithCoins(300);
    struct Case {
        bool (GameScene::*pay)(int);
        int amount;
        bool paid;
    };
    // The order matters: three refusals must leave 300 untouched for the last row, which spends
    // exactly that and leaves 0 for the checks after the loop.
    for (const Case c :
         {Case{&GameScene::SpendCoins, 301, false}, Case{&GameScene::SubtractCoins, 301, false},
          Case{&GameScene::SubtractCoins, -5, false}, Case{&GameScene::SpendCoins, 300, true}}) {
        const int purchases = game->shop().m_currentPurchaseCount;
        const int balance = game->GetCurrentCoins();
        EXPECT_EQ((game->*c.pay)(c.amount), c.paid) << c.amount;
        const int left = c.paid ? balance - c.amount : balance;
        EXPECT_EQ(game->GetCurrentCoins(), left) << c.amount;
        EXPECT_EQ(host.prefs().GetInt("Hit"), left) << c.amount;
        // The one paid row uses SpendCoins, so this says nothing about the count after a paid
        // SubtractCoins.
        EXPECT_EQ(game->shop().m_currentPurchaseCount, purchases + (c.paid ? 1 : 0)) << c.amount;
    }
    // From 0 a negative gain stays at 0; from the largest int a further 10 stays there instead of
    // overflowing.
    game->AddCoins(-10, false);
    EXPECT_EQ(game->GetCurrentCoins(), 0);
    game->AddCoins(std::numeric_limits<int>::max(), false);
    game->AddCoins(10, false);
    EXPECT_EQ(game->GetCurrentCoins(), std::numeric_limits<int>::max());
}

// Level and count are compared both in the store and in progress(), since a claim has to change
// the two together.
TEST_F(GameSceneCoinsTest, ClaimingPaysTheWholeCoinsOfTheLevelReached) {
    StartWithCoins(0);
    game->ClaimAchievement();
    EXPECT_EQ(host.prefs().GetInt("achievement_level"), 1);
    EXPECT_EQ(host.prefs().GetInt("achievement_level_count"), 0);
    EXPECT_EQ(game->progress().m_currentAchievementLevel, 1);
    EXPECT_EQ(game->progress().m_currentAchievementLevelCount, 0);
    EXPECT_EQ(game->GetCurrentCoins(), 12);
}

}  // namespace
}  // namespace control_test

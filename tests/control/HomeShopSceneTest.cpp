/*
 * Runs the home screen's agent shop through the shared fixture. A test writes the stored coins,
 * selection and ownership, calls Start() so the scene reads them, then pages with CharNext and
 * CharPrev and presses PlayButton. The same outcome is checked in the home object's fields, the
 * prefs and the widgets, which have to agree. The paging cases count on three agents, the second
 * priced 100 and the third 300.
 */
#include "ControlFixture.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace control_test {
namespace {

// Expected portrait tint while the shown agent is not owned; an owned one is drawn in kWhite.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
const engine::Color kWhite{1.f};

using HomeShopSceneTest = ControlFixture;

// Walks through the three looks of the button: owned (spritePlay, no price), next to buy
// (spriteBuy with its price) and locked further on (spriteBought, no price). Despite its name,
// spriteBought marks an agent that cannot be bought yet.
TEST_F(HomeShopSceneTest, FirstStartShowsTheOwnedFirstAgentAndPricesTheSecond) {
    Start();
    // The unlocked value is a count and the selected value an index, so 1 and 0 both point at
    // agent 0.
    EXPECT_EQ(host.prefs().GetInt("currentAgentUnlocked"), 1);
    EXPECT_EQ(host.prefs().GetInt("currentAgentSelected"), 0);
    EXPECT_TRUE(home->m_isInHome);
    EXPECT_EQ(home->m_textName->text(), "Ace");
    EXPECT_EQ(home->m_imagePlay->sprite, spritePlay);
    EXPECT_EQ(home->m_imageChar->color(), kWhite);
    EXPECT_FALSE(home->m_textPrice->gameObject().activeSelf());

    home->CharNext();
    EXPECT_EQ(home->m_textName->text(), "Bolt");
    EXPECT_EQ(home->m_textAgentNo->text(), "AGENT Bolt");
    EXPECT_EQ(home->m_imagePlay->sprite, spriteBuy);
    EXPECT_EQ(home->m_imageChar->color(), kGrey);
    EXPECT_TRUE(home->m_textPrice->gameObject().activeSelf());
    EXPECT_EQ(home->m_textPrice->text(), "BUY 100");

    home->CharNext();
    EXPECT_EQ(home->m_imagePlay->sprite, spriteBought) << "locked beyond the next";
    EXPECT_EQ(home->m_imageChar->color(), kGrey);
    EXPECT_FALSE(home->m_textPrice->gameObject().activeSelf());
}

// The PrintTo friend is found by gtest through argument-dependent lookup, so a failure prints the
// label instead of raw bytes.
struct PageCase {
    const char* label;
    int from;
    // Holds a pointer to member; std::function takes the scene as its first argument, hence the
    // call c.page(*home).
    std::function<void(HomeShopScene&)> page;
    int to;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.label; }
};

class HomeShopScenePageTest : public ControlFixture,
                              public ::testing::WithParamInterface<PageCase> {};

TEST_P(HomeShopScenePageTest, PagingWrapsAndStoresTheShownAgent) {
    const PageCase& c = GetParam();
    // Has to come before Start(), which reads the stored selection; the ASSERT below stops the
    // test if the index was not taken over.
    host.prefs().SetInt("currentAgentSelected", c.from);
    Start();
    ASSERT_EQ(home->m_currentCharIndex, c.from);
    c.page(*home);
    EXPECT_EQ(home->m_currentCharIndex, c.to);
    EXPECT_EQ(home->m_currentAgentSelected, c.to);
    EXPECT_EQ(host.prefs().GetInt("currentAgentSelected"), c.to);
    EXPECT_EQ(home->m_textName->text(), game->shop().m_listAgents[c.to].name);
}

// With three agents, stepping back from 0 gives 2 and stepping on from 2 gives 0. The labels
// become test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Wrap, HomeShopScenePageTest,
    ::testing::Values(PageCase{"prev_from_first", 0, &HomeShopScene::CharPrev, 2},
                      PageCase{"next_from_last", 2, &HomeShopScene::CharNext, 0},
                      PageCase{"next_inside", 0, &HomeShopScene::CharNext, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// Takes the boundary of the price check: 100 coins against a price of 100 is enough and leaves 0.
// The first press buys and the second plays.
TEST_F(HomeShopSceneTest, BuyingWithExactlyThePriceKeepsTheScreenOpenThenPlays) {
    host.prefs().SetInt("Hit", 100);
    Start();
    // Set beforehand so that the IsUnlocking() check further down proves the purchase cleared it.
    game->SetUnlocking(true);
    home->CharNext();
    home->PlayButton();
    EXPECT_EQ(game->GetCurrentCoins(), 0);
    EXPECT_EQ(home->GetCurrentAgentUnlocked(), 2);
    EXPECT_EQ(host.prefs().GetInt("currentAgentUnlocked"), 2);
    EXPECT_EQ(host.prefs().GetInt("birdbought1"), 1);
    // Price and coin text move on to the following agent at once: two are owned, so agent 2 at 300
    // is next and the text reads balance/price, "0/300".
    EXPECT_EQ(home->GetCurrentAgentPrice(), 300);
    EXPECT_EQ(game->widgets().m_textHit->text(), "0/300");
    EXPECT_EQ(home->m_imagePlay->sprite, spritePlay);
    EXPECT_FALSE(home->m_textPrice->gameObject().activeSelf());
    // The screen stays visible although m_isInHome is already false; the two are separate states.
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_FALSE(home->m_isInHome);
    EXPECT_FALSE(game->IsUnlocking());

    home->PlayButton();
    EXPECT_FALSE(homeObject->activeSelf()) << "an owned agent starts the game";
}

// Covers both refusals. 1000 coins would pay for any agent, so the first press fails on the buying
// order alone; the second fails on the balance.
TEST_F(HomeShopSceneTest, ShortOfCoinsOrBeyondTheNextNothingIsBought) {
    host.prefs().SetInt("Hit", 1000);
    Start();
    home->CharPrev();  // agent 2: locked, not the next to buy
    home->PlayButton();
    EXPECT_EQ(game->GetCurrentCoins(), 1000);
    EXPECT_EQ(home->GetCurrentAgentUnlocked(), 1);
    EXPECT_EQ(host.prefs().GetInt("birdbought2"), 0);
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_TRUE(home->m_isInHome);

    // 1000 - 950 leaves 50, short of the 100 that agent 1 costs.
    game->SubtractCoins(950);
    home->CharPrev();  // agent 1 at 100, with 50 coins
    home->PlayButton();
    EXPECT_EQ(game->GetCurrentCoins(), 50);
    EXPECT_EQ(home->GetCurrentAgentUnlocked(), 1);
    EXPECT_TRUE(home->m_isInHome);
}

// With all three agents owned there is no next one to price, and GetCurrentAgentPrice() falls back
// to 9999.
TEST_F(HomeShopSceneTest, EveryAgentOwnedPricesNineNineNineNine) {
    OwnAgentsBelow(3);
    Start();
    EXPECT_EQ(home->GetCurrentAgentPrice(), 9999);
    // Paging starts at agent 0, so the passes look at agents 0, 1 and 2 before the last CharNext
    // wraps round.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(home->m_textPrice->gameObject().activeSelf()) << "agent " << i;
        home->CharNext();
    }
}

// The next agent to buy lags its ownership: the store says so at start (an edited store, a
// renamed key), or a skin of the agent's index was won in the shop since.
struct OwnedAgentCase {
    const char* label;
    // True writes the ownership before Start(), which then corrects the count and logs it. False
    // writes it afterwards, so the count has to catch up by the time the agent is paged to,
    // without that log line.
    bool ownedBeforeStart;
    friend void PrintTo(const OwnedAgentCase& c, std::ostream* os) { *os << c.label; }
};

class HomeShopSceneOwnedAgentTest : public ControlFixture,
                                    public ::testing::WithParamInterface<OwnedAgentCase> {};

TEST_P(HomeShopSceneOwnedAgentTest, AnAgentOwnedAlreadyIsNeverPaidForAgainAndPlays) {
    // The capture is one shared instance; lines left by an earlier test could otherwise satisfy or
    // break the Contains() check.
    engine::LogCapture::Instance().Clear();
    // More than enough to pay the 100, so an unchanged balance shows that nothing was charged.
    host.prefs().SetInt("Hit", 5000);
    if (GetParam().ownedBeforeStart) {
        host.prefs().SetInt("birdbought1", 1);
    }
    Start();
    if (!GetParam().ownedBeforeStart) {
        host.prefs().SetInt("birdbought1", 1);
    }
    home->CharNext();
    EXPECT_EQ(home->GetCurrentAgentUnlocked(), 2);
    EXPECT_EQ(host.prefs().GetInt("currentAgentUnlocked"), 2);
    EXPECT_EQ(home->m_imagePlay->sprite, spritePlay);
    EXPECT_FALSE(home->m_textPrice->gameObject().activeSelf());
    EXPECT_EQ(engine::LogCapture::Instance().Contains(
                  "\"currentAgentUnlocked\" = 1 disagrees with the agents owned; using 2"),
              GetParam().ownedBeforeStart);
    home->PlayButton();
    EXPECT_EQ(game->GetCurrentCoins(), 5000);
    EXPECT_EQ(host.prefs().GetInt("Hit"), 5000);
    EXPECT_FALSE(homeObject->activeSelf()) << "an owned agent starts the game";
    // The next one is sold as before.
    home->CharNext();
    // Agent 2 is not owned, so this press does charge: 5000 - 300 = 4700, and the count goes from
    // 2 to 3.
    home->PlayButton();
    EXPECT_EQ(game->GetCurrentCoins(), 4700);
    EXPECT_EQ(home->GetCurrentAgentUnlocked(), 3);
}

INSTANTIATE_TEST_SUITE_P(Lags, HomeShopSceneOwnedAgentTest,
                         ::testing::Values(OwnedAgentCase{"stored_at_start", true},
                                           OwnedAgentCase{"won_since", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HomeShopSceneTest, AutomaticOpeningShowsTheNextAgentToBuy) {
    Start();
    game->PlayFromHomeShop();
    // Cleared by hand so that the true expected below can come only from ShowShopFromAuto(). With
    // one agent owned, the count 1 is also the index of the next agent to buy.
    home->m_isInHome = false;
    game->ShowShopFromAuto();
    EXPECT_TRUE(homeObject->activeSelf());
    EXPECT_TRUE(home->m_isInHome);
    EXPECT_EQ(home->m_currentCharIndex, 1);
    EXPECT_EQ(home->m_currentAgentSelected, 1);
    EXPECT_EQ(home->m_textPrice->text(), "BUY 100");
}

}  // namespace
}  // namespace control_test

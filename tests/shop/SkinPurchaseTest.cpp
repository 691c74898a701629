/*
 * Checks what buying skins, agents and balls does to coins, ownership and prices. The same two
 * price tests run over three routes, gift box, unlock screen and roulette, by calling a member
 * function chosen by the parameter. Skin prices come from a list indexed by the number of skin
 * purchases so far, so tests compare the purchase count, the current price and the stored values
 * together. Most follow the order of seeding the preferences, starting the shop, driving the
 * panels and stepping time until the animations end. Because ownership is read from the store, a
 * test may also write it there while the shop is running.
 */
#include "ShopFixture.h"

#include "engine/Log.h"
#include "engine/services/GameServices.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

namespace shop_test {
namespace {

using SkinPurchaseTest = ShopFixture;

// Declared early because PurchasePath holds a pointer to one of its members, while the class
// itself takes PurchasePath as its parameter.
class PurchasePathTest;

// Each way of buying a skin for coins, run to the skin owned (or refused).
struct PurchasePath {
    const char* name;
    void (PurchasePathTest::*buy)();
};

class PurchasePathTest : public ShopFixture, public ::testing::WithParamInterface<PurchasePath> {
public:
    // The three routes are public because the table below takes their addresses from outside the
    // class.
    void ThroughTheGiftBox() { RunGift(); }
    void ThroughTheUnlockScreen() {
        // Offers skin 2 at the current price; the press on the next line is what pays for it.
        unlock->ShowUnlock(2, game->GetCurrentShopPrice());
        unlock->UnlockBirdAnim();
        StepSeconds(5.f);
    }
    void ThroughTheRoulette() {
        game->ShowRoulette();
        casino->StartRoullete();
        casino->StopRoullete();
        // The stop is not immediate: twelve seconds let the wheel settle on a skin before Accept()
        // hands it over. The results of the calls are ignored, so a refused start simply runs
        // through with nothing won.
        StepSeconds(12.f);
        casino->Accept();
    }

protected:
    // Calls the parameter's member function on this very fixture, so the route works on the scene
    // the test has started.
    void Buy() { (this->*GetParam().buy)(); }
};

const PurchasePath kPaths[] = {
    {"GiftBox", &PurchasePathTest::ThroughTheGiftBox},
    {"UnlockScreen", &PurchasePathTest::ThroughTheUnlockScreen},
    {"Roulette", &PurchasePathTest::ThroughTheRoulette},
};

std::ostream& operator<<(std::ostream& out, const PurchasePath& path) {
    return out << path.name;
}

// With 100 coins and a first price of 100 the balance ends at 0 both in memory and in the store.
// Two skins count as bought, skin 0 from the start and the new one, and the next price is 250.
TEST_P(PurchasePathTest, ExactlyThePriceBuysTheSkinAndLeavesNothing) {
    SeedCoins(kPrices[0]);
    StartShop();
    Buy();
    EXPECT_EQ(game->GetCurrentCoins(), 0);
    EXPECT_EQ(host.prefs().GetInt("Hit"), 0);
    EXPECT_EQ(host.prefs().GetInt("currentPurchaseCount"), 1);
    EXPECT_EQ(BirdOwnership(host.prefs()).CountBought(kSkins), 2);
    // The next purchase costs the next price of the list.
    EXPECT_EQ(game->GetCurrentShopPrice(), kPrices[1]);
}

// With 99 coins against a price of 100 the route must be refused whole: balance, purchase count,
// ownership and price stay as they were. This guards the boundary of the comparison.
TEST_P(PurchasePathTest, OneCoinShortChangesNothing) {
    SeedCoins(kPrices[0] - 1);
    StartShop();
    Buy();
    EXPECT_EQ(game->GetCurrentCoins(), kPrices[0] - 1);
    EXPECT_EQ(host.prefs().GetInt("Hit"), kPrices[0] - 1);
    EXPECT_EQ(host.prefs().GetInt("currentPurchaseCount"), 0);
    EXPECT_EQ(BirdOwnership(host.prefs()).CountBought(kSkins), 1);
    EXPECT_EQ(game->GetCurrentShopPrice(), kPrices[0]);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PurchasePathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// From 10000 coins the three gifts leave 9900, 9650 and 9250. Two skins are still not owned then,
// so it is the end of the price list, not a lack of skins, that hides the offers and makes both
// openings return false.
TEST_F(SkinPurchaseTest, SkinPricesClimbThroughTheListAndTheOffersHideAtItsEnd) {
    SeedCoins(10000);
    StartShop();
    int paid = 0;
    for (int price : kPrices) {
        EXPECT_EQ(game->GetCurrentShopPrice(), price);
        game->ShowSkinShop();
        EXPECT_TRUE(shop->m_objectButton->activeSelf());
        EXPECT_EQ(shop->m_textButtonPrice->text(), std::to_string(price));
        RunGift();
        paid += price;
        EXPECT_EQ(game->GetCurrentCoins(), 10000 - paid);
    }
    EXPECT_FALSE(game->HasShopPrice());
    game->ShowSkinShop();
    EXPECT_FALSE(shop->m_objectButton->activeSelf());
    EXPECT_FALSE(shop->m_objectRoulette->activeSelf());
    EXPECT_FALSE(game->UnlockNewItem());
    EXPECT_FALSE(game->ShowRoulette());
    EXPECT_EQ(game->GetCurrentCoins(), 10000 - paid);
}

// Agent 1 costs 100, so 150 coins leave 50. The purchase marks skin 1 as owned but does not move
// the skin purchase count, which is why the first skin price is still 100 afterwards.
TEST_F(SkinPurchaseTest, AnAgentBoughtOnTheHomeScreenOwnsTheSkinOfItsIndexAtNoSkinPrice) {
    SeedCoins(150);
    StartShop();
    home->CharNext();
    home->PlayButton();
    ASSERT_EQ(home->GetCurrentAgentUnlocked(), 2);
    EXPECT_EQ(game->GetCurrentCoins(), 50);
    EXPECT_TRUE(Owned(1));
    EXPECT_EQ(game->GetCurrentShopPrice(), kPrices[0]);
    // The shop shows skin 1 owned, and wears it on a tap.
    game->ShowSkinShop();
    EXPECT_EQ(shop->m_listButtons[1].m_imageButtonImage->sprite, spriteUnlocked);
    game->UseBird(1);
    EXPECT_EQ(game->GetCurrentSelectedBird(), 1);
    // The roulette runs over the other four only.
    game->ShowRoulette();
    // Six skins less the owned 0 and 1 leave four bottles. Leaving skin 1 in would let a player
    // pay for something already owned.
    EXPECT_EQ(casino->m_listOfBottlesToIterate.size(), size_t(kSkins - 2));
    for (const engine::GameObject* bottle : casino->m_listOfBottlesToIterate) {
        EXPECT_NE(bottle->name(), "bottle1");
    }
}

TEST_F(SkinPurchaseTest, TheGiftOrderPassesOverSkinsAlreadyOwnedAndEndsHidden) {
    SeedCoins(10000);
    // Written before the start so that the gift order meets an owned skin in its middle.
    host.prefs().SetInt(BirdOwnership::Key(3), 1);
    StartShop();
    // The order is 0 (owned), 2, 3 (owned), 4, 5, 1; the price list allows three.
    game->ShowSkinShop();
    RunGift();
    EXPECT_EQ(game->GetCurrentSelectedBird(), 2);
    RunGift();
    EXPECT_EQ(game->GetCurrentSelectedBird(), 4);
    // The stored value is a position in the gift order, not a skin: 0, 2, 3, 4 puts skin 4 at
    // position 3. Position 2 was passed over because skin 3 is owned.
    EXPECT_EQ(host.prefs().GetInt("currentUnlockedBird"), 3);
    EXPECT_EQ(shop->m_textRarity->text(), "RARE");
    EXPECT_EQ(host.prefs().GetInt("currentPurchaseCount"), game->shop().m_currentPurchaseCount);
}

// A gift position at or past the end of the gift order (an edited store; the int limit once
// made every opening of the shop overflow) is mended once, and the gifts start over.
class GiftPositionTest : public ShopFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GiftPositionTest, AStoredPositionPastTheGiftOrderIsMendedOnceAndTheGiftsStartOver) {
    // Lines left by earlier tests would spoil the count of exactly one warning below.
    engine::LogCapture::Instance().Clear();
    SeedCoins(10000);
    host.prefs().SetInt("currentUnlockedBird", GetParam());
    StartShop();
    // The second opening shows that the mended position was written back: if it were corrected in
    // memory alone, the warning could appear again.
    for (int opening = 0; opening < 2; ++opening) {
        game->ShowSkinShop();
        shop->Back();
    }
    EXPECT_EQ(host.prefs().GetInt("currentUnlockedBird"), 0);
    const auto lines = engine::LogCapture::Instance().Peek();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with("Prefs: \"currentUnlockedBird\"");
                            }),
              1);
    game->ShowSkinShop();
    EXPECT_TRUE(shop->m_objectButton->activeSelf());
    RunGift();
    EXPECT_EQ(game->GetCurrentSelectedBird(), 2) << "the first gift of the order";
}

// The fixture's gift order has six entries.
INSTANTIATE_TEST_SUITE_P(PastTheOrder, GiftPositionTest,
                         ::testing::Values(6, INT_MAX - 1, INT_MAX));

// The offer can still be opened for an owned skin, but pressing it takes no coins, doesn't raise
// the purchase count and doesn't bring up the play button.
TEST_F(SkinPurchaseTest, AnOwnedSkinOnTheUnlockScreenIsNotPaidForAgain) {
    SeedCoins(1000);
    host.prefs().SetInt(BirdOwnership::Key(2), 1);
    StartShop();
    unlock->ShowUnlock(2, game->GetCurrentShopPrice());
    unlock->UnlockBirdAnim();
    StepSeconds(5.f);
    EXPECT_EQ(game->GetCurrentCoins(), 1000);
    EXPECT_EQ(game->shop().m_currentPurchaseCount, 0);
    EXPECT_FALSE(unlock->m_objectUnlockPlayButton->activeSelf());
}

TEST_F(SkinPurchaseTest, WearingNeedsOwnershipAndShowsOnlyTheWornBody) {
    StartShop();
    game->UseBird(3);
    EXPECT_EQ(game->GetCurrentSelectedBird(), 0);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Use Not Bought UseBird"));
    // Ownership is changed behind the running game's back; the next UseBird() accepts it, so it
    // consults the store when called.
    host.prefs().SetInt(BirdOwnership::Key(3), 1);
    game->UseBird(3);
    EXPECT_EQ(host.prefs().GetInt("currentBird"), 3);
    EXPECT_EQ(game->widgets().m_textName->text(), "Skin3");
    for (int i = 0; i < kSkins; ++i) {
        // Exactly one body may be active. Forgetting to turn the previous one off would leave two
        // characters on screen.
        EXPECT_EQ(game->shop().m_listShopBirds[i].objectCharacter->activeSelf(), i == 3) << i;
    }
}

// A payment made before its skin is owned (the roulette spinning) stays out of the store, so
// a save in the middle, or the process dying there, leaves the coins and no skin.
TEST_F(SkinPurchaseTest, ARouletteSpinInProgressIsNeitherPaidNorOwnedInTheStore) {
    SeedCoins(300);
    StartShop();
    game->ShowRoulette();
    casino->StartRoullete();
    // The first price of 100 has left the balance in memory, while the store keeps 300 even after
    // the explicit Save() below.
    EXPECT_EQ(game->GetCurrentCoins(), 200);
    host.prefs().Save();
    EXPECT_EQ(host.prefs().GetInt("Hit"), 300);
    casino->StopRoullete();
    StepSeconds(12.f);
    const int won = casino->m_itemToPurchase;
    // Skin 0 is owned already, so a valid prize has an index of at least 1.
    ASSERT_GE(won, 1);
    EXPECT_FALSE(Owned(won));
    casino->Back();
    EXPECT_TRUE(casino->gameObject().activeSelf()) << "a paid spin cannot be left";
    // Accepting is the moment at which payment, purchase count and ownership reach the store
    // together.
    casino->Accept();
    EXPECT_TRUE(Owned(won));
    EXPECT_EQ(host.prefs().GetInt("Hit"), 200);
    EXPECT_EQ(host.prefs().GetInt("currentPurchaseCount"), 1);
}

// Keeps the achievements reported to it.
class RecordingServices : public engine::GameServices {
public:
    // The callbacks run inside the call, so tests using this class need no extra frame before
    // checking the result.
    void Authenticate(Done done) override { done(true); }
    void LoadAchievements(
        std::function<void(std::vector<engine::AchievementDescription>)> done) override {
        done({});
    }
    void ReportScore(int64_t /*score*/, const std::string& /*id*/, Done done) override {
        done(true);
    }
    void RaiseBest(int64_t /*best*/, const std::string& /*id*/, Done /*done*/) override {}
    void ReportProgress(const std::string& id, double /*percent*/, Done done) override {
        reported.push_back(id);
        done(true);
    }
    void ShowLeaderboard(const std::string& /*id*/) override {}
    void ShowAchievements() override {}

    std::vector<std::string> reported;
};

TEST_F(SkinPurchaseTest, TheFifteenthSkinBoughtPostsTheCollectorAchievement) {
    RecordingServices& services = host.AddSystem(std::make_unique<RecordingServices>());
    StartShop();
    for (int i = 0; i < 14; ++i) {
        // The list grows from six skins to twenty, so that the ownership keys 6 to 19 written here
        // belong to skins that exist.
        support::ChangeShop(*game, [](ShopState& shop) { shop.m_listShopBirds.emplace_back(); });
        // Owned some other way than a plain purchase when the value is not 1.
        host.prefs().SetInt(BirdOwnership::Key(kSkins + i), i < 12 ? 1 : 2);
    }
    // Skin 0 and twelve above are bought: the next purchase is the fourteenth, then the
    // fifteenth.
    game->AddCoins(1000, false);
    // The two skins stored with the value 2 must not be counted. If they were, the total would be
    // fifteen before this purchase and the achievement would not wait for the next one.
    game->ConfirmBirdPurchase(1);
    EXPECT_TRUE(services.reported.empty());
    game->ConfirmBirdPurchase(2);
    EXPECT_EQ(services.reported, std::vector<std::string>{"ach_collector"});
}

TEST_F(SkinPurchaseTest, ABallCostsTwoHundredFiftyAndIsBoughtOnce) {
    SeedCoins(249);
    StartShop();
    game->BuyBall(3);
    EXPECT_EQ(game->GetCurrentCoins(), 249);
    EXPECT_EQ(host.prefs().GetInt("ballbought3"), 0);
    // Tops up by 251, from 249 to 500, which pays for two balls at 250. The unchanged 250 after
    // the repeated purchase therefore shows that ownership stopped it, not a lack of coins.
    game->AddCoins(500 - game->GetCurrentCoins(), false);
    game->BuyBall(3);
    EXPECT_EQ(game->GetCurrentCoins(), 250);
    EXPECT_EQ(host.prefs().GetInt("ballbought3"), 1);
    game->BuyBall(3);
    EXPECT_EQ(game->GetCurrentCoins(), 250);
    EXPECT_EQ(game->shop().m_currentPurchaseCount, 0);
}

}  // namespace
}  // namespace shop_test

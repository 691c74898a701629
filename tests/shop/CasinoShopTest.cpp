/*
 * Plays the roulette in a started shop and checks what a spin costs, which skins it may land on
 * and how it slows to a stop. Each test writes ownership and coins to the store, calls
 * StartShop(), then opens and starts the roulette. A win stays open to rerolls until Accept()
 * takes it.
 */
#include "ShopFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace shop_test {
namespace {

class CasinoShopTest : public ShopFixture {
protected:
    // Owns every skin of `owned` before the shop starts.
    void OwnFirst(const std::set<int>& owned) {
        for (int skin : owned) {
            host.prefs().SetInt(BirdOwnership::Key(skin), 1);
        }
    }

    // The skin index of a position of the roulette's list.
    int SkinAt(int position) const {
        // BuildRoulette() names the objects "bottle" plus the skin index, so "bottle4" gives 4.
        // std::stoi throws on a name without digits after the prefix.
        const std::string& name = casino->m_listOfBottlesToIterate[size_t(position)]->name();
        return std::stoi(name.substr(std::string("bottle").size()));
    }
};

TEST_F(CasinoShopTest, EverySpinLandsOnASkinNotOwnedAndOnlyTheFirstIsPaid) {
    // Leaves skins 1, 4 and 5 to win. The first price is 100, so 500 coins become 400, and the
    // rerolls below must keep that balance.
    const std::set<int> owned{0, 2, 3};
    OwnFirst(owned);
    SeedCoins(500);
    StartShop();
    ASSERT_TRUE(game->ShowRoulette());
    EXPECT_EQ(casino->m_textPrice->text(), "100 COINS");
    casino->StartRoullete();
    EXPECT_EQ(game->GetCurrentCoins(), 400);
    for (int spin = 0; spin < 6; ++spin) {
        casino->StopRoullete();
        StepSeconds(12.f);
        ASSERT_TRUE(casino->m_casinoButtons->activeSelf()) << "spin " << spin;
        const int won = casino->m_itemToPurchase;
        EXPECT_EQ(owned.count(won), 0u) << "spin " << spin << " won " << won;
        EXPECT_EQ(
            casino->m_casinoBottles->transform().children()[size_t(won)]->gameObject().activeSelf(),
            true);
        EXPECT_EQ(game->GetCurrentCoins(), 400);
        casino->Reroll();
    }
    casino->StopRoullete();
    StepSeconds(12.f);
    const int won = casino->m_itemToPurchase;
    casino->Accept();
    EXPECT_TRUE(Owned(won));
    EXPECT_EQ(game->GetCurrentSelectedBird(), won);
    EXPECT_EQ(game->GetCurrentCoins(), 400);
    EXPECT_EQ(host.prefs().GetInt("Hit"), 400);
    EXPECT_EQ(game->GetCurrentShopPrice(), kPrices[1]);
}

TEST_F(CasinoShopTest, AStopRunsTheDrawnStepsSlowingDownAndLandsThere) {
    OwnFirst({0, 1, 2});
    SeedCoins(100);
    StartShop();
    game->ShowRoulette();
    ASSERT_EQ(casino->m_listOfBottlesToIterate.size(), 3u);
    casino->StartRoullete();
    // Free running one step at a time until the highlight is on position 1.
    while (casino->m_currentIndex != 1) {
        StepSeconds(CasinoShop::kFreeSpeed);
    }
    // Written directly in place of StopRoullete(), so the number of steps is fixed and the landing
    // position can be computed.
    casino->TARGET_INDEX = 20;
    // Pauses after each step: 0.1 s for steps 1..11, 0.2 for 12..13, 0.3 for 14..17, 0.7 after.
    std::vector<float> pauses;
    while (casino->TARGET_INDEX != 0) {
        const int step = casino->m_iterator;
        host.Step();
        // The step that ends the run also clears TARGET_INDEX and is left out, so a target of 20
        // yields 19 pauses.
        if (casino->m_iterator != step && casino->TARGET_INDEX != 0) {
            pauses.push_back(casino->m_speed);
        }
    }
    const std::vector<float> expected = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f,
                                         0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.3f, 0.7f, 0.7f};
    EXPECT_EQ(pauses, expected);
    // (1 + 19) mod 3 = 2.
    EXPECT_EQ(casino->m_currentIndex, 2);
    EXPECT_EQ(casino->m_itemToPurchase, SkinAt(2));
}

TEST_F(CasinoShopTest, WithOneSkinLeftTheSpinLandsOnItAtOnce) {
    // Skin 5 is the last one left. No stop and no time step follow StartRoullete(), so the win has
    // to be there when that call returns.
    OwnFirst({0, 1, 2, 3, 4});
    SeedCoins(100);
    StartShop();
    game->ShowRoulette();
    casino->StartRoullete();
    EXPECT_TRUE(casino->m_casinoButtons->activeSelf());
    EXPECT_EQ(casino->m_itemToPurchase, 5);
    casino->Accept();
    // Nothing left to win: the roulette is not offered any more.
    EXPECT_FALSE(game->HasUnownedSkin());
    EXPECT_FALSE(game->ShowRoulette());
    EXPECT_FALSE(shop->m_objectRoulette->activeSelf());
}

}  // namespace
}  // namespace shop_test

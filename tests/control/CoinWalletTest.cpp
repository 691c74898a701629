/*
 * Exercises the coin wallet on a store of its own for each test: coins are written under the key
 * "Hit", loaded, then paid, held or gained. The balance and the stored amount are compared
 * separately, because a hold lowers the first and leaves the second alone.
 */
#include "control/CoinWallet.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace control_test {
namespace {

class CoinWalletTest : public ::testing::Test {
protected:
    void LoadWith(int stored) {
        prefs->SetInt("Hit", stored);
        wallet.Load(*prefs);
    }
    int Stored() const { return prefs->GetInt("Hit"); }

    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::Open({});
    CoinWallet wallet;
};

TEST_F(CoinWalletTest, TheStoreKeepsCoinsOnHoldUntilTheyAreSpent) {
    LoadWith(300);
    EXPECT_FALSE(wallet.PayOnHold(301));
    EXPECT_TRUE(wallet.PayOnHold(100));
    EXPECT_EQ(wallet.Balance(), 200);
    EXPECT_EQ(Stored(), 300) << "a quit before the skin is accepted costs nothing";
    wallet.Gain(5);
    // The gain is added to the held coins too: 300 + 5 are stored while the balance is 205.
    EXPECT_EQ(Stored(), 305);
    wallet.SpendHold();
    EXPECT_EQ(Stored(), 205);
    wallet.Load(*prefs);
    EXPECT_EQ(wallet.Balance(), 205);
}

TEST_F(CoinWalletTest, PaymentsAreWholeOrRefusedAndGainsStopAtTheLimits) {
    LoadWith(50);
    for (const int refused : {51, -1}) {
        EXPECT_FALSE(wallet.CanPay(refused)) << refused;
        EXPECT_FALSE(wallet.Pay(refused)) << refused;
        EXPECT_EQ(wallet.Balance(), 50) << refused;
    }
    EXPECT_TRUE(wallet.Pay(50));
    EXPECT_EQ(Stored(), 0);
    wallet.Gain(-10);
    EXPECT_EQ(wallet.Balance(), 0);
    wallet.Gain(std::numeric_limits<int>::max());
    // One more coin would overflow an int, so the balance must stay at the limit.
    wallet.Gain(1);
    EXPECT_EQ(wallet.Balance(), std::numeric_limits<int>::max());
    EXPECT_EQ(Stored(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace control_test

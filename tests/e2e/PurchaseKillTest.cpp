#include "JumpGameFixture.h"

#include "control/GameScene.h"
#include "engine/Prefs.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// One round of buying from the home screen: a gift from the shop, then a roulette skin.
constexpr const char* kPurchaseRound =
    "click btn_home\nclick btn_skins\nclick btn_gift\nclick btn_unlocknow\nwait 8\nclick "
    "btn_shopback\n"
    "click btn_skins\nclick btn_roulette\nclick btn_spin\nclick btn_stop\nwait 8\n"
    "click btn_accept\nclick btn_shopback\n";
constexpr int kRoundLines = 13;
constexpr int kRounds = 4;
constexpr int kKills = 5;
constexpr int kSavings = 100000;

// The game started on `dataDir` with the purchase rounds on its input, killed once it has
// answered `answers` of them.
void RunAndKill(const std::filesystem::path& dataDir, int answers) {
    std::string input;
    for (int round = 0; round < kRounds; ++round) {
        input += kPurchaseRound;
    }
    support::ChildProgram game(TUMBLEROOST_BINARY,
                               {"--headless", "--driver", "--data-dir", dataDir.string()},
                               support::ProgramSetup::WithInput(input));
    ASSERT_TRUE(game.running()) << "cannot start " << TUMBLEROOST_BINARY;
    game.ReadLines(answers);
    game.Kill();
}

}  // namespace

// Killing the game at any moment of a run of purchases leaves a store in which every skin
// bought was paid for and every payment bought a skin. The jumper left alone behind the shops
// crashes now and then, each crash a try and a coin.
TEST_F(JumpGameTest, AKillDuringPurchasesLeavesEveryPaymentWithItsSkin) {
    AcceptPrivacyAndPlay();
    const std::vector<int> prices = GameScene::instance->shop().m_listPrices;
    const int skins = int(GameScene::instance->shop().m_listShopBirds.size());
    host().prefs().SetInt("Hit", kSavings);
    const int triesBefore = host().prefs().GetInt("Attempts0");
    Stop();

    std::mt19937 rng(17);
    std::uniform_int_distribution<int> moment(1, kRounds * kRoundLines);
    int bought = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        RunAndKill(dataDir(), moment(rng));
        auto prefs = engine::Prefs::Open(dataDir() / "prefs.db");
        const int purchases = prefs->GetInt("currentPurchaseCount");
        int owned = 0;
        for (int skin = 1; skin < skins; ++skin) {
            owned += prefs->GetInt("birdbought" + std::to_string(skin)) == 1 ? 1 : 0;
        }
        ASSERT_LE(purchases, int(prices.size()));
        const int spent = std::accumulate(prices.begin(), prices.begin() + purchases, 0);
        const int earned = prefs->GetInt("Attempts0") - triesBefore;
        EXPECT_EQ(prefs->GetInt("Hit"), kSavings - spent + earned) << "kill " << kill;
        EXPECT_EQ(owned, purchases) << "kill " << kill;
        bought = purchases;
    }
    // The store carries on from kill to kill, so the last one saw every purchase that was
    // written. Saves are written on the save thread, so how many a kill finds written depends
    // on how busy the machine is; that some were is what shows purchases were made and killed.
    EXPECT_GT(bought, 0);
}

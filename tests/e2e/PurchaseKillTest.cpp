#include "JumpGameFixture.h"

#include "control/GameScene.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

extern char** environ;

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
    std::string binary = TUMBLEROOST_BINARY;
    std::string dir = dataDir.string();
    std::vector<std::string> args = {binary, "--headless", "--driver", "--data-dir", dir};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    ASSERT_EQ(spawned, 0) << "cannot start " << binary;
    std::string input;
    for (int round = 0; round < kRounds; ++round) {
        input += kPurchaseRound;
    }
    ASSERT_EQ(write(toChild[1], input.data(), input.size()), ssize_t(input.size()));
    int lines = 0;
    char c = 0;
    while (lines < answers && read(fromChild[0], &c, 1) == 1) {
        lines += c == '\n';
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(toChild[1]);
    close(fromChild[0]);
}

}  // namespace

// Killing the game at any moment of a run of purchases leaves a store in which every skin
// bought was paid for and every payment bought a skin. The jumper left alone behind the shops
// crashes now and then, each crash a try and a coin.
TEST_F(JumpGameTest, AKillDuringPurchasesLeavesEveryPaymentWithItsSkin) {
    AcceptPrivacyAndPlay();
    const std::vector<int> prices = GameScene::instance->m_listPrices;
    const int skins = int(GameScene::instance->m_listShopBirds.size());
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
    // The store carries on from kill to kill, so the last one saw every purchase made.
    EXPECT_GT(bought, 2);
}

#include "JumpGameFixture.h"

#include "engine/Prefs.h"
#include "platformservices/GameServicesStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using platformservices::GameServicesStore;

// One mode's best as the two stores hold it when the game starts.
struct BestCase {
    const char* mode;
    int saved;
    // The leaderboard's best before the start; none when it has no score.
    std::optional<int64_t> posted;
    // The leaderboard's submissions after the start, newest first.
    std::vector<int64_t> history;
};

// A kill between saving a new best and posting it, a best behind, level, ahead, or never posted.
const BestCase kCases[] = {
    {"classic", 12, 11, {12, 11}},     {"jump", 7, 7, {7}},
    {"extreme", 9, 20, {20}},          {"level", 5, std::nullopt, {5}},
    {"onepixel", 0, std::nullopt, {}},
};

std::vector<int64_t> History(const GameServicesStore& store, const std::string& leaderboard) {
    std::vector<int64_t> scores;
    for (const GameServicesStore::Score& entry : store.History(leaderboard, 100)) {
        scores.push_back(entry.score);
    }
    return scores;
}

}  // namespace

// Each start raises every leaderboard to the best the game saved for its mode, posting that
// best once, so the two stores agree whatever moment a kill came at.
TEST_F(JumpGameTest, AStartBringsEveryLeaderboardUpToTheSavedBestOnce) {
    Stop();
    {
        auto prefs = engine::Prefs::Open(dataDir() / "prefs.db");
        const auto store = GameServicesStore::Open(dataDir() / "gameservices.db");
        for (const BestCase& best : kCases) {
            prefs->SetInt(std::string("score_") + best.mode, best.saved);
            if (best.posted) {
                ASSERT_TRUE(store->RecordScore(std::string("lb_") + best.mode, *best.posted, 1));
            }
        }
    }
    for (int start = 0; start < 2; ++start) {
        Start();
        Stop();
        const auto store = GameServicesStore::Open(dataDir() / "gameservices.db");
        for (const BestCase& best : kCases) {
            const std::string leaderboard = std::string("lb_") + best.mode;
            EXPECT_EQ(History(*store, leaderboard), best.history)
                << leaderboard << ", start " << start;
        }
    }
}

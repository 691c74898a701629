#pragma once

#include "engine/HostSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AchievementDescription {
    std::string id;
    std::string title;
    bool unlocked = false;
};

// A game-services platform: a signed-in player, leaderboards and achievements, and their
// screens. Callbacks come on the main thread. The desktop keeps them locally.
class GameServices : public HostSystem {
public:
    using Done = std::function<void(bool)>;

    virtual void Authenticate(Done done) = 0;
    virtual void LoadAchievements(
        std::function<void(std::vector<AchievementDescription>)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
    // Submits `best` once when the player's best on the leaderboard is lower or missing, so a
    // best kept elsewhere reaches the leaderboard; a higher best stays.
    virtual void RaiseBest(int64_t best, const std::string& leaderboardId, Done done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ShowAchievements() = 0;
    // The name the game's player chose, shown on the screens. A platform whose players sign
    // in with accounts of their own keeps the account's name.
    virtual void SetPlayerName(const std::string& /*name*/) {}
};

}  // namespace engine

#pragma once

#include "app/ZSingleton.h"
#include "engine/services/GameServices.h"

#include <string>
#include <vector>

// The game-services facade: signs the player in, submits scores to the modes' leaderboards,
// unlocks achievements and opens their screens. Every result is only logged. Without a
// game-services platform in the host, sign-in fails and the other calls are dropped.
class ZPlatformCenterMgr
    : public engine::Cloneable<ZPlatformCenterMgr, ZSingleton<ZPlatformCenterMgr>> {
public:
    void Login();
    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(const std::vector<engine::AchievementDescription>& achievements);
    void ShowLeaderboardUI(const std::string& id);
    void PostScore(int score, const std::string& leaderboardName);
    // Brings the leaderboard's best up to `best`, a best saved in the game's own store: the
    // two saves of a new best are two steps, and a kill between them leaves the leaderboard
    // behind until this runs.
    void RaiseBest(int best, const std::string& leaderboardName);
    void OpenAchievements();
    void PostUnlockAchievement(const std::string& id);
    void PostIncrementAchievement(const std::string& id, int value);
    static void HighScoreCheck(bool result);

private:
    engine::GameServices* platform() const;
};

#pragma once

#include "engine/Math.h"

#include <string>
#include <utility>

// Per-mode configuration record of ZGameMgr::m_listLeaderboard, indexed by mode number.
class LeaderboardData {
public:
    LeaderboardData() = default;
    LeaderboardData(std::string name, std::string saveName, std::string leaderboardIOS,
                    std::string leaderboardAndroid, engine::Color modeColor)
        : name(std::move(name)),
          saveName(std::move(saveName)),
          leaderboardIOS(std::move(leaderboardIOS)),
          leaderboardAndroid(std::move(leaderboardAndroid)),
          m_ModeColor(modeColor) {}

    const engine::Color& ModeColor() const { return m_ModeColor; }

    // Display name of the mode.
    std::string name;
    // Prefs key of the level the mode reached.
    std::string saveName;
    // Leaderboard id on the other phone platform; nothing reads it.
    std::string leaderboardIOS;
    // Game-services leaderboard id of the mode.
    std::string leaderboardAndroid;

private:
    engine::Color m_ModeColor{1.f};
};

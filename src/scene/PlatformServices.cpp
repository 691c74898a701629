#include "scene/PlatformServices.h"

#include "engine/Host.h"
#include "platformservices/HouseAds.h"
#include "platformservices/LocalGameServices.h"
#include "scene/ModeRoster.h"

#include <memory>
#include <vector>

namespace scene {

namespace {

// The game's achievements on the game-services platform; only the collector is earned by play.
const std::vector<platformservices::LocalGameServices::Listing> kAchievements = {
    {"ach_collector", "Skin Collector"}, {"ach_onetry", "One-Try Streak"},
    {"ach_level100", "Level 100"},       {"ach_level500", "Level 500"},
    {"ach_level1000", "Level 1000"},     {"ach_level2500", "Level 2500"},
    {"ach_level5000", "Level 5000"}};

}  // namespace

void AddDesktopServices(engine::Host& host) {
    host.AddSystem(std::make_unique<platformservices::HouseAds>(host));
    AddGameServices(host);
}

// Leaderboards and achievements are kept here, the leaderboards titled as the modes are named.
void AddGameServices(engine::Host& host) {
    platformservices::LocalGameServices::Config config{.achievements = kAchievements,
                                                       .leaderboards = {}};
    for (const RosterMode& mode : kModeRoster) {
        config.leaderboards.push_back({mode.leaderboard(), mode.name});
    }
    host.AddSystem(std::make_unique<platformservices::LocalGameServices>(host, config));
}

}  // namespace scene

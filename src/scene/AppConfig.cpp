// The application manager and its configuration: the maker's store and social pages, the
// advert units, the reminder texts and timing, and one leaderboard record per game mode.
#include "app/LeaderboardData.h"
#include "app/ZGameMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "scene/GameManagers.h"
#include "scene/ModeRoster.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

constexpr const char* kStorePage = "market://details?id=com.orvo.tumbleroost";
constexpr const char* kAppleStorePage = "https://apps.orvo.games/ios/tumbleroost";

// Reminders are counted in units of 10 seconds: the repeated ones come 2 hours after the game
// went to the background, then after 8, 24, 40, 56 and 68 hours.
constexpr int kReminderUnit = 720;
constexpr int kReminderId = 4107;
// Offers taken before this update number are offered again.
constexpr int kUpdateNumber = 1;

void SetLinks(ZGameMgr& mgr) {
    mgr.RATEUS_URL_ANDROID = kStorePage;
    mgr.RATEUS_URL_IOS = kAppleStorePage;
    mgr.FOLLOWUS_URL_ANDROID = "https://social.orvo.games/follow/tumbleroost";
    mgr.FOLLOWUS_URL_IOS = "https://social.orvo.games/follow/tumbleroost";
    mgr.LIKEUS_URL_ANDROID = "https://social.orvo.games/like/tumbleroost";
    mgr.LIKEUS_URL_IOS = "https://social.orvo.games/like/tumbleroost";
    mgr.SUBSCRIBE_URL_ANDROID = "https://video.orvo.games/channel/orvo";
    mgr.SUBSCRIBE_URL_IOS = "https://video.orvo.games/channel/orvo";
    mgr.FOLLOWTWITCH_URL_ANDROID = "https://live.orvo.games/orvo";
    mgr.FOLLOWTWITCH_URL_IOS = "https://live.orvo.games/orvo";
    mgr.MOREGAMES_URL_ANDROID = "market://search?q=pub:Orvo";
    mgr.MOREGAMES_URL_IOS = "https://apps.orvo.games/ios";
    mgr.GAME_HASHTAG = "#Tumbleroost";
}

void SetAdverts(ZGameMgr& mgr) {
    mgr.BANNER_URL_ANDROID = "orvo-house/tumbleroost/android/banner";
    mgr.BANNER_URL_IOS = "orvo-house/tumbleroost/ios/banner";
    mgr.INTERSTITIAL_URL_ANDROID = "orvo-house/tumbleroost/android/interstitial";
    mgr.INTERSTITIAL_URL_IOS = "orvo-house/tumbleroost/ios/interstitial";
    mgr.CROSS_PROMO_ADS_ANDROID = "orvo-house/tumbleroost/android/crosspromo";
    mgr.CROSS_PROMO_ADS_IOS = "orvo-house/tumbleroost/ios/crosspromo";
}

void SetReminders(ZGameMgr& mgr) {
    mgr.NOTIFICATION_ID = kReminderId;
    mgr.INSTANT_NOTIFICATION_MESSAGE = "Your agent is still waiting at the barrier. Jump back in!";
    mgr.NOTIFICATION_MESSAGE = "The gap is swinging again. Can you beat your level?";
    mgr.NOTIFICATION_TIME = kReminderUnit;
}

// One record per mode of the roster, in mode-number order, offered by this build or not: the
// stored bests and leaderboards of every mode stay where they are.
void SetLeaderboards(ZGameMgr& mgr) {
    mgr.m_listLeaderboard.clear();
    for (const RosterMode& mode : kModeRoster) {
        mgr.m_listLeaderboard.emplace_back(mode.name, mode.saveName(), mode.leaderboard() + "_ios",
                                           mode.leaderboard(), mode.color);
    }
}

}  // namespace

void BuildAppManager(engine::Host& host) {
    ZGameMgr& mgr = host.scene().CreateObject("ZGameMgr").AddComponent<ZGameMgr>();
    SetLinks(mgr);
    SetAdverts(mgr);
    SetReminders(mgr);
    SetLeaderboards(mgr);
    mgr.managers = GameManagers();
    // The desktop window and the browser page have no notch.
    mgr.safeArea = {.hasNotch = false, .notchOffset = 25.f};
    mgr.UPDATE_NUMBER = kUpdateNumber;
    // Firefox's captive-portal page answers plain HTTP with "success".
    mgr.INTERNET_PROBE_URL = "http://detectportal.firefox.com/success.txt";
    mgr.INTERNET_PROBE_MARKER = "success";
}

}  // namespace scene

/*
 * Passes sign-in, score, leaderboard and achievement calls to the host's game services, which are
 * looked up afresh on each call. Signing in is a chain: Login leads to ProcessAuthentication,
 * which on success loads the achievements and ends in ProcessLoadedAchievements. The manager
 * stores no sign-in state, so the other calls do not check whether a login succeeded.
 */
#include "services/ZPlatformCenterMgr.h"

#include "engine/Host.h"

#include <spdlog/spdlog.h>

// Null when the host has no game services, so each caller tests the result before using it.
engine::GameServices* ZPlatformCenterMgr::platform() const {
    return host().system<engine::GameServices>();
}

void ZPlatformCenterMgr::Login() {
    engine::GameServices* services = platform();
    if (!services) {
        ProcessAuthentication(false);
        return;
    }
    services->Authenticate([this](bool success) { ProcessAuthentication(success); });
}

void ZPlatformCenterMgr::ProcessAuthentication(bool success) {
    if (!success) {
        spdlog::info("Failed to authenticate");
        return;
    }
    spdlog::info("Authenticated, checking achievements");
    // Public callback: a caller may report success with no platform in the host.
    engine::GameServices* services = platform();
    if (!services) {
        // An empty list ends the chain in the "no achievements" message, as an empty load would.
        ProcessLoadedAchievements({});
        return;
    }
    services->LoadAchievements([this](std::vector<engine::AchievementDescription> found) {
        ProcessLoadedAchievements(found);
    });
}

void ZPlatformCenterMgr::ProcessLoadedAchievements(
    const std::vector<engine::AchievementDescription>& achievements) {
    if (achievements.empty()) {
        spdlog::info("Error: no achievements found");
        return;
    }
    spdlog::info("Got {} achievements", achievements.size());
}

void ZPlatformCenterMgr::ShowLeaderboardUI(const std::string& id) {
    if (engine::GameServices* services = platform()) {
        services->ShowLeaderboard(id);
    }
}

void ZPlatformCenterMgr::PostScore(int score, const std::string& leaderboardName) {
    if (engine::GameServices* services = platform()) {
        // HighScoreCheck is static, so it can be passed as a plain function without tying the
        // callback to this object.
        services->ReportScore(static_cast<int64_t>(score), leaderboardName, &HighScoreCheck);
    } else {
        // Reports a failure, so the log shows an outcome without a platform too.
        HighScoreCheck(false);
    }
    spdlog::info("Score : {}, Name : {}", score, leaderboardName);
}

void ZPlatformCenterMgr::RaiseBest(int best, const std::string& leaderboardName) {
    if (engine::GameServices* services = platform()) {
        // No callback is passed, so the outcome is not logged, unlike in PostScore.
        services->RaiseBest(static_cast<int64_t>(best), leaderboardName, nullptr);
    }
}

void ZPlatformCenterMgr::HighScoreCheck(bool result) {
    spdlog::info(result ? "score submission successful" : "score submission failed");
}

void ZPlatformCenterMgr::OpenAchievements() {
    if (engine::GameServices* services = platform()) {
        services->ShowAchievements();
    }
}

void ZPlatformCenterMgr::PostUnlockAchievement(const std::string& id) {
    if (engine::GameServices* services = platform()) {
        // An unlock is sent as progress of 100.0, and its result is dropped.
        services->ReportProgress(id, 100.0, [](bool) {});
    }
}

void ZPlatformCenterMgr::PostIncrementAchievement(const std::string& /*id*/, int /*value*/) {}

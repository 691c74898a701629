/*
 * Checks the platform services facade from two sides: with no backend in the host, where sign-in
 * and score posting fail at once, and with a LocalGameServices system added, where answers arrive
 * on later frames. A test adds the backend first, then takes the manager, calls it, steps the host
 * so that queued answers are delivered, and compares the log lines and the backend's own store or
 * screen. The log capture is shared state: taking the manager empties it and reading the lines
 * drains it, so a test sees what was written since its last such call.
 */
#include "services/ZPlatformCenterMgr.h"

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SaveWorker.h"
#include "engine/ui/Text.h"
#include "platformservices/GameServicesScreen.h"
#include "platformservices/LocalGameServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platformservices::LocalGameServices;

constexpr const char* kLeaderboard = "lb_jump";

// Builds a configuration from the first count ids, using each id as its own second field. The
// count must lie between 0 and 6, the length of the table; a larger one would read past its end.
// Zero gives an empty list, which the sign-in cases rely on.
LocalGameServices::Config Achievements(int count) {
    const char* ids[] = {"ach_collector", "ach_onetry",    "ach_level100",
                         "ach_level500",  "ach_level1000", "ach_level2500"};
    LocalGameServices::Config config;
    for (int i = 0; i < count; ++i) {
        config.achievements.push_back({ids[i], ids[i]});
    }
    return config;
}

class ZPlatformCenterMgrTest : public ::testing::Test {
protected:
    // The host takes ownership and the returned reference is for inspection. Call this before
    // Manager() so that the backend is present when the facade is used.
    LocalGameServices& AddBackend(int achievements = 6) {
        return host.AddSystem(
            std::make_unique<LocalGameServices>(host, Achievements(achievements)));
    }
    ZPlatformCenterMgr& Manager() {
        ZPlatformCenterMgr* manager = ZPlatformCenterMgr::Instance();
        // Cleared after Instance(), so that lines written while the manager is being created don't
        // count. A second call to Manager() in a test also discards whatever has not been read
        // yet.
        engine::LogCapture::Instance().Clear();
        return *manager;
    }

    // The facade's own lines since the last call, in order.
    static std::vector<std::string> FacadeLines() {
        std::vector<std::string> lines = engine::LogCapture::Instance().Drain();
        // Drops the lines of the backend and of the singleton helper by their prefixes, which
        // leaves the facade's own wording to compare.
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("GameServices: ") || line.starts_with("[Singleton]");
        });
        return lines;
    }

    engine::Host host;
};

// Without a backend the failure line comes before the score line, since the refusal is reported
// while PostScore is still running. The unlock and the two screens add no line, and the last two
// lines come from the direct ProcessAuthentication(true).
TEST_F(ZPlatformCenterMgrTest, WithoutAPlatformSignInAndSubmissionsFail) {
    ZPlatformCenterMgr& manager = Manager();
    manager.Login();
    manager.PostScore(57, kLeaderboard);
    manager.PostUnlockAchievement("ach_collector");
    manager.ShowLeaderboardUI(kLeaderboard);
    manager.OpenAchievements();
    manager.ProcessAuthentication(true);
    host.Step();
    EXPECT_EQ(FacadeLines(),
              (std::vector<std::string>{
                  "Failed to authenticate", "score submission failed", "Score : 57, Name : lb_jump",
                  "Authenticated, checking achievements", "Error: no achievements found"}));
}

struct SignInCase {
    int achievements;
    const char* line;
    // Found by GoogleTest through argument lookup, so a failing case prints its achievement count
    // instead of raw bytes.
    friend void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.achievements; }
};

class ZPlatformCenterMgrSignInTest : public ZPlatformCenterMgrTest,
                                     public ::testing::WithParamInterface<SignInCase> {};

TEST_P(ZPlatformCenterMgrSignInTest, SignInCountsTheAchievementsOnLaterFrames) {
    LocalGameServices& backend = AddBackend(GetParam().achievements);
    Manager().Login();
    EXPECT_TRUE(FacadeLines().empty());
    host.Step();
    EXPECT_TRUE(backend.authenticated());
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{"Authenticated, checking achievements"}));
    // Signing in takes the first step, and the achievement count needs this flush and a second
    // one. Checking after each step pins that order.
    host.saveWorker().Flush();
    host.Step();
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{GetParam().line}));
}

INSTANTIATE_TEST_SUITE_P(Achievements, ZPlatformCenterMgrSignInTest,
                         ::testing::Values(SignInCase{6, "Got 6 achievements"},
                                           SignInCase{0, "Error: no achievements found"}),
                         [](const auto& info) {
                             return std::to_string(info.param.achievements) + "_achievements";
                         });

TEST_F(ZPlatformCenterMgrTest, PostedScoreIsLoggedAndLandsInTheLeaderboard) {
    LocalGameServices& backend = AddBackend();
    Manager().PostScore(57, kLeaderboard);
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{"Score : 57, Name : lb_jump"}));
    host.saveWorker().Flush();
    host.Step();
    EXPECT_EQ(FacadeLines(), (std::vector<std::string>{"score submission successful"}));
    // The result is tested for a value before it is dereferenced on the next line, so a lost score
    // fails here instead of reading an empty optional.
    ASSERT_TRUE(backend.store().Best(kLeaderboard));
    EXPECT_EQ(backend.store().Best(kLeaderboard)->score, 57);

    Manager().ShowLeaderboardUI(kLeaderboard);
    ASSERT_NE(backend.screen(), nullptr);
    EXPECT_EQ(backend.screen()->headlineText().text(), "57");
    Manager().OpenAchievements();
    EXPECT_EQ(backend.screen()->titleText().text(), "ACHIEVEMENTS");
}

TEST_F(ZPlatformCenterMgrTest, UnlockingTwiceKeepsOneUnlockAndIncrementsDoNothing) {
    LocalGameServices& backend = AddBackend();
    ZPlatformCenterMgr& manager = Manager();
    manager.PostIncrementAchievement("ach_onetry", 5);
    manager.PostUnlockAchievement("ach_collector");
    // A frame between the two unlocks lets the first be handled, so the second meets an
    // achievement that is already unlocked.
    host.Step();
    manager.PostUnlockAchievement("ach_collector");
    host.Step();
    const auto achievements = backend.store().Achievements();
    // One entry after three posts: the increment of ach_onetry created nothing, and the repeated
    // unlock added no second record.
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].id, "ach_collector");
    EXPECT_TRUE(achievements[0].unlockedAt);
    EXPECT_TRUE(FacadeLines().empty());
}

}  // namespace

// Ten minutes of game time with the bot flying a pole mode, headless, on the whole authored
// scene with the house adverts the program runs with: through the first-start screens, the
// run results, the level mode's success panels and the interstitials, it sets a best of its
// mode's mark or more (poles in one run; the level mode's best is its last level finished).
#include "app/ZGameMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/services/HouseAds.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeNumbers.h"
#include "scene/ModeRoster.h"
#include "support/ModeSwitch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int kTenMinutes = 36000;

struct SoakCase {
    int mode;
    int minimumBest;
};

class PoleAutoplaySoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(PoleAutoplaySoakTest, TenMinutesOfBotFlightSetTheModesMark) {
    const SoakCase& soak = GetParam();
    engine::HostConfig config;
    config.headless = true;
    config.seed = 5;
    engine::Host host(std::move(config));
    host.AddSystem(std::make_unique<engine::HouseAds>(host));
    BuildAuthoredScene(host);
    host.Step(2);
    ASSERT_NE(GameScene::instance, nullptr);
    GameScene& game = *GameScene::instance;
    support::SwitchMode(game, soak.mode);
    EnableAutoplay(host);
    engine::LogCapture::Instance().Clear();

    host.Step(kTenMinutes);

    const std::string& bestKey = ZGameMgr::instance->m_listLeaderboard[size_t(soak.mode)].saveName;
    EXPECT_GE(host.prefs().GetInt(bestKey), soak.minimumBest);
    EXPECT_GE(game.m_currentAttempts, 2) << "runs ended and were retried";
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("New High Score!"));
    EXPECT_EQ(game.GetMode(), soak.mode);
    EXPECT_FALSE(host.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Modes, PoleAutoplaySoakTest,
                         ::testing::Values(SoakCase{mode_numbers::kPerspective, 10},
                                           SoakCase{mode_numbers::kLevel, 5},
                                           SoakCase{mode_numbers::kClassic, 20},
                                           SoakCase{mode_numbers::kExtreme, 10},
                                           SoakCase{mode_numbers::kExtremeFlappy, 10},
                                           SoakCase{mode_numbers::kOnePixel, 10}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             return std::string(scene::kModeRoster[size_t(info.param.mode)].key);
                         });

}  // namespace

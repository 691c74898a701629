// Ten minutes of game time with the bot flying the classic mode, headless, on the whole
// authored scene with the house adverts the program runs with: through the first-start
// screens, the run results and the interstitials, it sets a best run of twenty poles or more.
#include "app/ZGameMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/services/HouseAds.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeNumbers.h"
#include "support/ModeSwitch.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

constexpr int kTenMinutes = 36000;

TEST(ClassicAutoplaySoakTest, TenMinutesOfBotFlightSetABestRunOfTwentyPoles) {
    engine::HostConfig config;
    config.headless = true;
    config.seed = 5;
    engine::Host host(std::move(config));
    host.AddSystem(std::make_unique<engine::HouseAds>(host));
    BuildAuthoredScene(host);
    host.Step(2);
    ASSERT_NE(GameScene::instance, nullptr);
    GameScene& game = *GameScene::instance;
    support::SwitchMode(game, mode_numbers::kClassic);
    EnableAutoplay(host);
    engine::LogCapture::Instance().Clear();

    host.Step(kTenMinutes);

    const std::string& bestKey =
        ZGameMgr::instance->m_listLeaderboard[mode_numbers::kClassic].saveName;
    EXPECT_GE(host.prefs().GetInt(bestKey), 20);
    EXPECT_GE(game.m_currentAttempts, 2) << "runs ended and were retried";
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("New High Score!"));
    EXPECT_EQ(game.GetMode(), mode_numbers::kClassic);
    EXPECT_FALSE(host.quitRequested());
}

}  // namespace

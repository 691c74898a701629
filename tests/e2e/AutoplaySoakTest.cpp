// Ten minutes of game time with the bot at the controls, headless, on the whole authored
// scene with the house adverts the program runs with: it gets through the first-start
// screens, the success panels and the interstitials, climbs the levels, earns coins and sets
// new bests.
#include "app/ZGameMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ProgramHost.h"
#include "platformservices/HouseAds.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "shop/HomeShopScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kTenMinutes = 36000;
constexpr int kHalfSecond = 30;

TEST(AutoplaySoakTest, TenMinutesOfBotPlayReachLevelFiveWithCoinsAndNewBests) {
    engine::HostConfig config;
    config.headless = true;
    config.seed = 7;
    const auto owned =
        engine::MakeProgramHost(std::move(config), scene::AddDesktopServices, BuildAuthoredScene);
    engine::Host& host = *owned;
    const auto& ads = *host.system<platformservices::HouseAds>();
    EnableAutoplay(host);
    engine::LogCapture::Instance().Clear();

    // A player closes an advert within a moment; the bot must not leave one up.
    int advertUp = 0;
    int longestAdvert = 0;
    for (int frames = 0; frames < kTenMinutes; frames += kHalfSecond) {
        host.Step(kHalfSecond);
        advertUp = ads.card() ? advertUp + 1 : 0;
        longestAdvert = std::max(longestAdvert, advertUp);
    }

    ASSERT_NE(GameScene::instance, nullptr);
    const GameScene& game = *GameScene::instance;
    EXPECT_GE(game.progress().m_currentLevel, 5);
    const std::string& bestKey = ZGameMgr::instance->m_listLeaderboard[0].saveName;
    EXPECT_GE(host.prefs().GetInt(bestKey), 5);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("New High Score!"));
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("Interstititial Available Show Now"));
    EXPECT_LE(longestAdvert, 2) << "an advert stayed up for more than a second";
    // Coins earned: the balance and what the agents bought on the way cost (agent 0 is free).
    int earned = game.GetCurrentCoins();
    for (int agent = 1; agent < HomeShopScene::instance->GetCurrentAgentUnlocked(); ++agent) {
        earned += game.shop().m_listAgents[size_t(agent)].price;
    }
    // Five successes alone pay 50.
    EXPECT_GE(earned, 50);
    EXPECT_FALSE(host.quitRequested());
}

}  // namespace

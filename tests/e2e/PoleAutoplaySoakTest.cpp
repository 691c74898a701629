// Ten minutes of game time with the bot flying a pole mode, headless, on the whole authored
// scene with the house adverts the program runs with: through the first-start screens, the
// run results, the level mode's success panels and the interstitials, it sets a best of its
// mode's mark or more (poles in one run; the level mode's best is its last level finished).
// What the run holds levels off once the mode is warm (a minute; the level mode adds poles
// with its levels up to five ahead, so three): the bodies in the simulation never peak more
// than one pole's bodies above their warm peak, and the scene's objects keep coming back to
// no more than they were.
#include "app/ModeNumbers.h"
#include "app/ZGameMgr.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/HostStats.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ProgramHost.h"
#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeRoster.h"
#include "scene/PlatformServices.h"
#include "support/ModeSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTenMinutes = 36000;
constexpr int kOneMinute = 3600;
constexpr int kOneSecond = 60;

// The highest and the lowest of a count over the samples [from, to).
struct Extremes {
    uint64_t highest = 0;
    uint64_t lowest = UINT64_MAX;
};

Extremes Over(const std::vector<engine::HostStats>& samples, size_t from, size_t to,
              uint64_t engine::HostStats::*count) {
    Extremes extremes;
    for (size_t i = from; i < to; ++i) {
        extremes.highest = std::max(extremes.highest, samples[i].*count);
        extremes.lowest = std::min(extremes.lowest, samples[i].*count);
    }
    return extremes;
}

// Colliders in the object and below it: each is a body of its own or a part of one.
uint64_t CollidersIn(const engine::GameObject& object) {
    std::vector<engine::Collider2D*> own;
    object.GetComponents(own);
    uint64_t count = own.size();
    for (const engine::Transform* child : object.transform().children()) {
        count += CollidersIn(child->gameObject());
    }
    return count;
}

struct SoakCase {
    int mode;
    int minimumBest;
    int warmMinutes;
};

class PoleAutoplaySoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(PoleAutoplaySoakTest, TenMinutesOfBotFlightSetTheModesMarkWithoutPilingUp) {
    const SoakCase& soak = GetParam();
    engine::HostConfig config;
    config.headless = true;
    config.seed = 5;
    const auto owned =
        engine::MakeProgramHost(std::move(config), scene::AddDesktopServices, BuildAuthoredScene);
    engine::Host& host = *owned;
    host.Step(2);
    ASSERT_NE(GameScene::instance, nullptr);
    GameScene& game = *GameScene::instance;
    support::SwitchMode(game, soak.mode);
    EnableAutoplay(host);
    engine::LogCapture::Instance().Clear();

    std::vector<engine::HostStats> samples;
    for (int frames = 0; frames < kTenMinutes; frames += kOneSecond) {
        host.Step(kOneSecond);
        samples.push_back(engine::HostStats::Of(host));
    }

    const std::string& bestKey = ZGameMgr::instance->m_listLeaderboard[size_t(soak.mode)].saveName;
    EXPECT_GE(host.prefs().GetInt(bestKey), soak.minimumBest);
    EXPECT_GE(game.progress().m_currentAttempts, 2) << "runs ended and were retried";
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("New High Score!"));
    EXPECT_EQ(game.GetMode(), soak.mode);
    EXPECT_FALSE(host.quitRequested());

    const size_t warm = size_t(soak.warmMinutes * kOneMinute / kOneSecond);
    const Extremes bodiesWarm = Over(samples, 0, warm, &engine::HostStats::bodies);
    const Extremes bodiesLater = Over(samples, warm, samples.size(), &engine::HostStats::bodies);
    const engine::GameObject* pole = host.resources().Template("Prefabs/Pole");
    ASSERT_NE(pole, nullptr);
    EXPECT_LE(bodiesLater.highest, bodiesWarm.highest + CollidersIn(*pole))
        << "bodies pile up over play time";
    const Extremes objectsWarm = Over(samples, 0, warm, &engine::HostStats::objects);
    const Extremes objectsLater = Over(samples, warm, samples.size(), &engine::HostStats::objects);
    EXPECT_LE(objectsLater.lowest, objectsWarm.highest) << "objects pile up over play time";
}

INSTANTIATE_TEST_SUITE_P(Modes, PoleAutoplaySoakTest,
                         ::testing::Values(SoakCase{mode_numbers::kPerspective, 10, 1},
                                           SoakCase{mode_numbers::kLevel, 5, 3},
                                           SoakCase{mode_numbers::kClassic, 20, 1},
                                           SoakCase{mode_numbers::kExtreme, 10, 1},
                                           SoakCase{mode_numbers::kExtremeFlappy, 10, 1},
                                           SoakCase{mode_numbers::kOnePixel, 10, 1}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             return std::string(scene::kModeRoster[size_t(info.param.mode)].key);
                         });

}  // namespace

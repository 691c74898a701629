// Steady play must not allocate. This program counts its allocations through the
// benchmarks' replaced global allocator.
#include "../../bench/BusyScene.h"
#include "../../bench/support/AllocationCounter.h"

#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/Host.h"
#include "flight/KVCharacter.h"
#include "modes/KVGamesceneInstance.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeNumbers.h"
#include "support/ModeSwitch.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>

namespace {

TEST(AllocationTest, CounterSeesAllocations) {
    static std::unique_ptr<long> kept;
    AllocationCounter count;
    kept = std::make_unique<long>(1);
    EXPECT_EQ(count.count(), 1);
}

TEST(AllocationTest, CounterSeesCAllocations) {
    if (!AllocationCounter::CountsCAllocations()) {
        GTEST_SKIP() << "the sanitizer keeps the C allocator";
    }
    static void* volatile kept = nullptr;
    AllocationCounter count;
    kept = std::malloc(16);
    kept = std::realloc(kept, 64);
    std::free(kept);
    kept = std::calloc(4, 8);
    std::free(kept);
    EXPECT_EQ(count.count(), 3);
}

TEST(AllocationTest, SteadyFramesOfABusySceneAllocateNothing) {
    engine::Host host;
    BusyScene::Build(host);
    ASSERT_EQ(host.tweens().activeCount(), static_cast<size_t>(BusyScene::kTweens));
    // Long enough for every tween to have turned at both ends at least once.
    host.Step(120);
    const engine::Vec3 before = host.scene().objects().front()->transform().localPosition();

    AllocationCounter count;
    host.Step(100);
    EXPECT_EQ(count.count(), 0);
    EXPECT_NE(host.scene().objects().front()->transform().localPosition(), before)
        << "the scene really moved";
}

// The classic mode in flight on the real scene, the bot at the controls: poles spawned from the
// pool as it passes them, street blocks reused, coins and score particles, trails, the light.
// The game's log lines go to the host's log capture, which keeps every line for the driver;
// they are left out of the count (the capture is the host's), play itself is counted.
TEST(AllocationTest, SteadyFramesOfTheClassicModeInFlightAllocateNothing) {
    engine::HostConfig config;
    config.seed = 11;
    engine::Host host(std::move(config));
    BuildAuthoredScene(host);
    host.Step(2);
    GameScene& game = *GameScene::instance;
    support::SwitchMode(game, mode_numbers::kClassic);
    EnableAutoplay(host);
    // Runs enough for every pooled pole and its coin to have been passed, closed and flown
    // once (a first tween of an object registers it), then a stretch of flight deep in a
    // run; a run that crashes in the stretch is not steady play: fly the next.
    constexpr int kWarmPoles = 24;
    host.Step(60 * 240);
    const KVCharacter& character = *game.m_scriptGamesceneInstance->m_scriptCharacter;
    for (int run = 0; run < 8; ++run) {
        for (int frame = 0; frame < 60 * 600 && game.GetScore() < kWarmPoles; ++frame) {
            host.Step();
        }
        ASSERT_GE(game.GetScore(), kWarmPoles);
        const int scoreBefore = game.GetScore();
        spdlog::set_level(spdlog::level::err);
        AllocationCounter count;
        host.Step(90);
        const long allocations = count.count();
        spdlog::set_level(spdlog::level::info);
        if (character.m_isDead || game.GetScore() <= scoreBefore) {
            // Past this run's crash, to the next.
            for (int frame = 0; frame < 60 * 10 && game.GetScore() != 0; ++frame) {
                host.Step();
            }
            continue;
        }
        EXPECT_EQ(allocations, 0);
        return;
    }
    FAIL() << "no run flew on past pole " << kWarmPoles;
}

}  // namespace

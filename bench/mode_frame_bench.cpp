// One headless frame of each game mode in play, without the bot, side by side: update,
// physics, tweens and the software-rendered picture, and the allocations each steady frame
// makes, SDL's software renderer's own included (a headless frame without a picture allocates
// nothing in any mode, as tests/engine/AllocationTest.cpp proves). A mode joins by adding a row
// to kModes that takes a session from the home screen into that mode's play screen. The pole modes'
// character is kept in the air by a tap every few frames, as a player does, until a pole stops it.
#include "GameSession.h"

#include "AllocationCounter.h"
#include "app/ModeNumbers.h"
#include "control/GameScene.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

struct ModeEntry {
    const char* name;
    void (*enterPlay)(GameSession&);
    // Frames between taps while measuring; 0 never taps.
    int tapEvery = 0;
};

template <int kMode>
void EnterPoleMode(GameSession& game) {
    game.Play();
    GameScene::instance->SelectMode(kMode);
    game.Do("tap");
}

constexpr int kFlapEvery = 14;
// Played and drawn before the count starts: the advert banner has loaded and built its card.
constexpr int kWarmUpFrames = 40;
// Frames counted, the same ones in every run: a mode's picture changes as its run goes on (poles
// come and go, a crash brings the results), so a count left to the timer would time other
// frames in each run and the modes' figures would not compare.
constexpr int kMeasuredFrames = 150;

constexpr std::array kModes{
    ModeEntry{"Jump", [](GameSession& game) { game.Play(); }},
    ModeEntry{"Perspective", &EnterPoleMode<mode_numbers::kPerspective>, kFlapEvery},
    ModeEntry{"Level", &EnterPoleMode<mode_numbers::kLevel>, kFlapEvery},
    ModeEntry{"Classic", &EnterPoleMode<mode_numbers::kClassic>, kFlapEvery},
    ModeEntry{"Extreme", &EnterPoleMode<mode_numbers::kExtreme>, kFlapEvery},
    ModeEntry{"ExtremeFlappy", &EnterPoleMode<mode_numbers::kExtremeFlappy>, kFlapEvery},
    ModeEntry{"OnePixel", &EnterPoleMode<mode_numbers::kOnePixel>, kFlapEvery},
};

void BM_ModeFrame(benchmark::State& state, const ModeEntry& mode) {
    GameSession game;
    game.AcceptPrivacy();
    mode.enterPlay(game);
    game.Do("step 20");
    engine::RenderSystem& render = engine::RenderSystem::Of(game.host());
    int frame = 0;
    const auto playFrame = [&] {
        if (mode.tapEvery > 0 && ++frame % mode.tapEvery == 0) {
            GameScene::instance->ButtonDown();
            GameScene::instance->ButtonUp();
        }
        game.host().Step();
        benchmark::DoNotOptimize(render.RenderFrame());
    };
    for (int warmUp = 0; warmUp < kWarmUpFrames; ++warmUp) {
        playFrame();
    }
    const AllocationCounter allocations;
    for (auto _ : state) {
        playFrame();
    }
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}

const bool kRegistered = [] {
    for (const ModeEntry& mode : kModes) {
        benchmark::RegisterBenchmark(
            (std::string("BM_ModeFrame/") + mode.name).c_str(),
            [&mode](benchmark::State& state) { BM_ModeFrame(state, mode); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kMeasuredFrames);
    }
    return true;
}();

}  // namespace

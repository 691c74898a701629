// One headless frame of each game mode in play, side by side, and the allocations each steady
// frame makes (should be zero). A mode joins by adding a row to kModes that takes a session
// from the home screen into that mode's play screen. The jump mode plays without the bot (it
// starts its next attempt by itself); a pole run ends at its first crash, so the bot flies the
// classic mode and its planning is part of that frame.
#include "GameSession.h"

#include "../tests/support/ModeSwitch.h"
#include "AllocationCounter.h"
#include "autoplay/Autoplay.h"
#include "control/GameScene.h"
#include "engine/render/RenderSystem.h"
#include "scene/ModeNumbers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

struct ModeEntry {
    const char* name;
    void (*enterPlay)(GameSession&);
};

constexpr std::array kModes{
    ModeEntry{"Jump", [](GameSession& game) { game.Play(); }},
    ModeEntry{"Classic",
              [](GameSession& game) {
                  game.Play();
                  support::SwitchMode(*GameScene::instance, mode_numbers::kClassic);
                  EnableAutoplay(game.host());
                  // Into the run, past the first poles.
                  game.Do("step 600");
              }},
};

// A headless frame; `rendered` draws it on the software target as well, as a window would.
void BM_ModeFrame(benchmark::State& state, const ModeEntry& mode, bool rendered) {
    GameSession game;
    game.AcceptPrivacy();
    mode.enterPlay(game);
    game.Do("step 60");
    engine::RenderSystem& render = engine::RenderSystem::Of(game.host());
    if (rendered) {
        render.RenderFrame();  // warm: uploads, text pictures, buffer growth
    }
    const AllocationCounter allocations;
    for (auto _ : state) {
        game.host().Step();
        if (rendered) {
            benchmark::DoNotOptimize(render.RenderFrame());
        }
    }
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}

const bool kRegistered = [] {
    for (const ModeEntry& mode : kModes) {
        for (bool rendered : {false, true}) {
            const std::string name =
                std::string(rendered ? "BM_ModeFrameRendered/" : "BM_ModeFrame/") + mode.name;
            benchmark::RegisterBenchmark(name.c_str(), [&mode, rendered](benchmark::State& state) {
                BM_ModeFrame(state, mode, rendered);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

// One headless frame of each game mode in play, without the bot, side by side, and the
// allocations each steady frame makes (should be zero). A mode joins by adding a row to
// kModes that takes a session from the home screen into that mode's play screen.
#include "GameSession.h"

#include "AllocationCounter.h"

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
};

void BM_ModeFrame(benchmark::State& state, const ModeEntry& mode) {
    GameSession game;
    game.AcceptPrivacy();
    mode.enterPlay(game);
    game.Do("step 60");
    const AllocationCounter allocations;
    for (auto _ : state) {
        game.host().Step();
    }
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}

const bool kRegistered = [] {
    for (const ModeEntry& mode : kModes) {
        benchmark::RegisterBenchmark(
            (std::string("BM_ModeFrame/") + mode.name).c_str(),
            [&mode](benchmark::State& state) { BM_ModeFrame(state, mode); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

// What a frame of play costs when the game saves in it, as a death with a new best does (a few
// keys of the store and a leaderboard submission), against the same frame without a save (the
// floor). The writes go to the save worker; the last benchmark waits for them inside the frame,
// as the frame did when the stores were written on the main thread.
#include "GameSession.h"

#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/SaveWorker.h"
#include "engine/services/GameServices.h"

#include <benchmark/benchmark.h>

namespace {

enum class Save { None, HandedOver, WaitedFor };

void RunPlayFrames(benchmark::State& state, Save save) {
    GameSession game;
    game.AcceptPrivacy();
    game.Play();
    engine::Host& host = game.host();
    engine::GameServices* services = host.system<engine::GameServices>();
    int score = 0;
    for (auto _ : state) {
        if (save != Save::None) {
            ++score;
            host.prefs().SetInt("score_jump", score);
            host.prefs().SetInt("Attempts0", score);
            host.prefs().SetInt("Hit", score);
            host.prefs().Save();
            services->ReportScore(score, "lb_jump", nullptr);
        }
        host.Step();
        if (save == Save::WaitedFor) {
            host.saveWorker().Flush();
        }
    }
    host.saveWorker().Flush();
}

void BM_PlayFrame(benchmark::State& state) {
    RunPlayFrames(state, Save::None);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayFrameThatSaves(benchmark::State& state) {
    RunPlayFrames(state, Save::HandedOver);
}
BENCHMARK(BM_PlayFrameThatSaves)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayFrameThatWaitsForItsSave(benchmark::State& state) {
    RunPlayFrames(state, Save::WaitedFor);
}
BENCHMARK(BM_PlayFrameThatWaitsForItsSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

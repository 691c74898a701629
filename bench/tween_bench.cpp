// Cost of the tween facility with 1000 running tweens, and its allocations in steady
// state (both should stay flat: the pool reuses its slots).
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

std::vector<engine::GameObject*> MakeObjects(engine::Host& host) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        objects.push_back(&host.scene().CreateObject("o"));
    }
    return objects;
}

void BM_UpdateLoopingTweens(benchmark::State& state) {
    engine::Host host;
    engine::Tweens& tweens = host.tweens();
    for (engine::GameObject* o : MakeObjects(host)) {
        tweens.MoveLocal(*o, {1, 2, 0}, 0.5f)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::LoopType::PingPong);
    }
    tweens.Update(kFrame, kFrame);
    const AllocationCounter allocations;
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
    }
    state.counters["allocs/iter"] = allocations.PerIteration(state.iterations());
}
BENCHMARK(BM_UpdateLoopingTweens);

// Every frame each object's tween is cancelled and made again with a completion callback.
void BM_RecreateTweens(benchmark::State& state) {
    engine::Host host;
    engine::Tweens& tweens = host.tweens();
    const std::vector<engine::GameObject*> objects = MakeObjects(host);
    int completions = 0;
    const auto restart = [&] {
        for (engine::GameObject* o : objects) {
            tweens.Cancel(*o);
            tweens.ScaleY(*o, 2.f, 0.2f).SetOnComplete([&completions] { ++completions; });
        }
        tweens.Update(kFrame, kFrame);
    };
    restart();
    restart();
    const AllocationCounter allocations;
    for (auto _ : state) {
        restart();
    }
    state.counters["allocs/iter"] = allocations.PerIteration(state.iterations());
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_RecreateTweens);

}  // namespace

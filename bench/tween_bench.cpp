// Cost of the tween facility with 1000 running tweens, and its allocations in steady
// state (both should stay flat: the pool reuses its slots).
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

// The replaced global allocator counts every allocation of the program. GCC pairs the
// inlined malloc of operator new with a delete expression and would warn about free().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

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

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                           static_cast<double>(state.iterations()));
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
    const long before = g_allocations.load();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
    }
    ReportAllocations(state, before);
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
    const long before = g_allocations.load();
    for (auto _ : state) {
        restart();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_RecreateTweens);

}  // namespace

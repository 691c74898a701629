// Cost of the routine scheduler with 1000 running routines, and its allocations in steady
// state: resuming, and starting and finishing routines, must not reach the heap once the
// frame pool has grown.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRoutines = 1000;

class Owner : public engine::Cloneable<Owner> {};

engine::Routine Spin(int& resumes) {
    for (;;) {
        ++resumes;
        co_await engine::NextFrame();
    }
}

engine::Routine Blink(int& resumes) {
    ++resumes;
    co_await engine::Wait(0.f);
    ++resumes;
}

// One routine pass over routines that each resume once per frame.
void BM_ResumeRoutines(benchmark::State& state) {
    engine::Host host;
    Owner& owner = host.scene().CreateObject("owner").AddComponent<Owner>();
    int resumes = 0;
    for (int i = 0; i < kRoutines; ++i) {
        host.routines().Start(owner, Spin(resumes));
    }
    host.Step();
    const AllocationCounter allocations;
    for (auto _ : state) {
        host.routines().Update();
    }
    state.counters["allocs/iter"] = allocations.PerIteration(state.iterations());
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_ResumeRoutines);

// Every frame each routine is started, waits one frame and finishes.
void BM_StartAndFinishRoutines(benchmark::State& state) {
    engine::Host host;
    Owner& owner = host.scene().CreateObject("owner").AddComponent<Owner>();
    int resumes = 0;
    auto frame = [&] {
        for (int i = 0; i < kRoutines; ++i) {
            host.routines().Start(owner, Blink(resumes));
        }
        host.Step();
    };
    frame();
    frame();
    const AllocationCounter allocations;
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/iter"] = allocations.PerIteration(state.iterations());
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_StartAndFinishRoutines);

}  // namespace

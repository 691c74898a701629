// Cost of the routine scheduler with 1000 running routines, and its allocations in steady
// state: resuming, and starting and finishing routines, must not reach the heap once the
// frame pool has grown.
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                           static_cast<double>(state.iterations()));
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
    const long before = g_allocations.load();
    for (auto _ : state) {
        host.routines().Update();
    }
    ReportAllocations(state, before);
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
    const long before = g_allocations.load();
    for (auto _ : state) {
        frame();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_StartAndFinishRoutines);

}  // namespace

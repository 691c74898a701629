// Cost of one frame of a busy scene: 2,000 objects whose behaviours move them and 1,000
// looping tweens. Reported per frame and per object.
#include "BusyScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BusyFrame(benchmark::State& state) {
    engine::Host host;
    BusyScene::Build(host);
    host.Step(10);
    for (auto _ : state) {
        host.Step();
    }
    // Seconds per object and frame, shown with an SI prefix (n = nanoseconds).
    state.counters["time_per_object"] =
        benchmark::Counter(BusyScene::kObjects, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

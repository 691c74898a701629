// Start-up as a player feels it, and where its time goes.
//
// Whole programs: a bare `tumbleroost --help` (the floor: loading the program and its
// libraries), a headless start to its first frame with an empty and with a filled sprite cache,
// a player's first start (no stores yet), and (when a display is there) a windowed start to its
// first shown frame. Compare each start with the floor of the same run.
//
// TUMBLEROOST_PROGRAM in the environment names another build of the game to start.
//
// In-process phases of a headless start: making the host, building the authored scene, the
// first frame, and the first drawn frame (the home screen's pictures are rasterised on first
// use).
#include "GameSession.h"

#include "engine/Host.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder(const std::string& name) {
    return fs::temp_directory_path() /
           ("tumbleroost-startup-" + name + "-" + std::to_string(getpid()));
}

// Runs the game with `arguments` and the cache folder `cacheHome`; aborts the benchmark when it
// fails.
void RunGame(benchmark::State& state, const std::vector<std::string>& arguments,
             const fs::path& cacheHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (!std::string(*e).starts_with("XDG_CACHE_HOME=")) {
            env.emplace_back(*e);
        }
    }
    env.push_back("XDG_CACHE_HOME=" + cacheHome.string());
    const char* program = std::getenv("TUMBLEROOST_PROGRAM");
    std::vector<std::string> argv{program ? program : TUMBLEROOST_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (std::string& s : strings) {
            out.push_back(s.data());
        }
        out.push_back(nullptr);
        return out;
    };
    auto argp = pointers(argv);
    auto envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        state.SkipWithError("the game did not run to its end");
    }
}

void BM_Help(benchmark::State& state) {
    const fs::path cache = ScratchFolder("help");
    for (auto _ : state) {
        RunGame(state, {"--help"}, cache);
    }
    fs::remove_all(cache);
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->UseRealTime();

// arg 0: an empty sprite cache each run; 1: the cache the first run left.
void BM_HeadlessFirstFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const fs::path cache = ScratchFolder("headless");
    const fs::path data = ScratchFolder("headless-data");
    fs::remove_all(cache);
    if (warm) {
        RunGame(state, {"--headless", "--frames", "1", "--data-dir", data.string()}, cache);
    }
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(cache);
            state.ResumeTiming();
        }
        RunGame(state, {"--headless", "--frames", "1", "--data-dir", data.string()}, cache);
    }
    fs::remove_all(cache);
    fs::remove_all(data);
}
BENCHMARK(BM_HeadlessFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A player's very first start: no stores yet (the sprite cache as the last run left it), so
// the start makes both stores and writes the defaults.
void BM_HeadlessFirstStart(benchmark::State& state) {
    const fs::path cache = ScratchFolder("first-start");
    const fs::path data = ScratchFolder("first-start-data");
    RunGame(state, {"--headless", "--frames", "1", "--data-dir", data.string()}, cache);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        RunGame(state, {"--headless", "--frames", "1", "--data-dir", data.string()}, cache);
    }
    fs::remove_all(cache);
    fs::remove_all(data);
}
BENCHMARK(BM_HeadlessFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowedFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const bool warm = state.range(0) == 1;
    const fs::path cache = ScratchFolder("window");
    const fs::path data = ScratchFolder("window-data");
    fs::remove_all(cache);
    const std::vector<std::string> arguments{"--frames", "1", "--data-dir", data.string()};
    if (warm) {
        RunGame(state, arguments, cache);
    }
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(cache);
            state.ResumeTiming();
        }
        RunGame(state, arguments, cache);
    }
    fs::remove_all(cache);
    fs::remove_all(data);
}
BENCHMARK(BM_WindowedFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Milliseconds of the processor this thread has used.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// Milliseconds of each phase of an in-process headless start, as counters; the scene build
// also in processor time, which a busy machine does not inflate.
void BM_StartupPhases(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double host = 0.;
    double scene = 0.;
    double sceneCpu = 0.;
    double firstFrame = 0.;
    double firstDrawn = 0.;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameSession game(false);
        const auto t1 = Clock::now();
        const double cpu = ThreadCpuMs();
        game.BuildScene();
        sceneCpu += ThreadCpuMs() - cpu;
        const auto t2 = Clock::now();
        game.host().Step();
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(engine::RenderSystem::Of(game.host()).RenderFrame());
        const auto t4 = Clock::now();
        host += ms(t1 - t0);
        scene += ms(t2 - t1);
        firstFrame += ms(t3 - t2);
        firstDrawn += ms(t4 - t3);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["host_ms"] = host / n;
    state.counters["scene_ms"] = scene / n;
    state.counters["scene_cpu_ms"] = sceneCpu / n;
    state.counters["first_frame_ms"] = firstFrame / n;
    state.counters["first_drawn_frame_ms"] = firstDrawn / n;
}
BENCHMARK(BM_StartupPhases)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The software frame of the home screen (on a first start, under the privacy notice, and for a
// returning player), of the jump mode's play screen and of each pole mode in flight against
// their floor: every triangle of
// the frame (as the frame makes them with hidden pieces not skipped), drawn again by bare
// SDL_RenderGeometryRaw calls on the same target (its clear included). The ratio frame/floor is the
// `vs_floor` counter; below 1 means the frame costs less than SDL drawing what it was given (hidden
// and empty pieces skipped, rectangles drawn by the game's own blitter in one pass). `Mpx_given` is
// the triangles' pixels before the skipping, `Mpx_to_sdl` and `calls` the pixels and geometry calls
// still handed to SDL after it (the rest are rectangles the blitter drew), `allocs/frame` the
// allocations of one warm frame (SDL's own included). `canvas_x` is what the blitter and the
// triangle spans draw (inside the clips and the picture) as a multiple of the canvas, once what
// later opaque rectangles cover is left out; `canvas_x_uncut` the same with it drawn.
//
// The floor's triangles are caught on their way to SDL: this program's own
// SDL_RenderGeometryRaw records each call of one frame and hands it on to SDL's.
#include "GameSession.h"

#include "AllocationCounter.h"

#include "app/ModeNumbers.h"
#include "control/GameScene.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

struct GeometryCall {
    SDL_Texture* texture = nullptr;
    std::vector<float> xy;
    std::vector<SDL_Color> colors;
    std::vector<float> uv;
    std::vector<int> indices;
};

using GeometryRaw = int (*)(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int,
                            const float*, int, int, const void*, int, int);

GeometryRaw SdlGeometry() {
    static const auto real =
        reinterpret_cast<GeometryRaw>(dlsym(RTLD_NEXT, "SDL_RenderGeometryRaw"));
    return real;
}

bool g_recording = false;
std::vector<GeometryCall> g_calls;

template <class T>
const T& At(const void* base, int stride, int i) {
    return *reinterpret_cast<const T*>(static_cast<const char*>(base) + stride * i);
}

void Record(SDL_Texture* texture, const float* xy, int xyStride, const SDL_Color* color,
            int colorStride, const float* uv, int uvStride, int vertices, const void* indices,
            int indexCount, int indexSize) {
    GeometryCall call;
    call.texture = texture;
    for (int i = 0; i < vertices; ++i) {
        const float* p = &At<float>(xy, xyStride, i);
        call.xy.insert(call.xy.end(), {p[0], p[1]});
        call.colors.push_back(At<SDL_Color>(color, colorStride, i));
        const float* t = uv ? &At<float>(uv, uvStride, i) : nullptr;
        call.uv.insert(call.uv.end(), {t ? t[0] : 0.f, t ? t[1] : 0.f});
    }
    for (int i = 0; i < indexCount; ++i) {
        int index = 0;
        std::memcpy(&index, static_cast<const char*>(indices) + i * indexSize, indexSize);
        call.indices.push_back(index);
    }
    g_calls.push_back(std::move(call));
}

}  // namespace

extern "C" int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                                     int xyStride, const SDL_Color* color, int colorStride,
                                     const float* uv, int uvStride, int vertices,
                                     const void* indices, int indexCount, int indexSize) {
    if (g_recording) {
        Record(texture, xy, xyStride, color, colorStride, uv, uvStride, vertices, indices,
               indexCount, indexSize);
    }
    return SdlGeometry()(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride,
                         vertices, indices, indexCount, indexSize);
}

namespace {

void DrawFloor(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const GeometryCall& c : g_calls) {
        SdlGeometry()(r, c.texture, c.xy.data(), 2 * sizeof(float), c.colors.data(),
                      sizeof(SDL_Color), c.uv.data(), 2 * sizeof(float),
                      static_cast<int>(c.colors.size()),
                      c.indices.empty() ? nullptr : c.indices.data(),
                      static_cast<int>(c.indices.size()), sizeof(int));
    }
    SDL_RenderFlush(r);
}

double Pixels(const GeometryCall& c) {
    const auto area = [&](int a, int b, int d) {
        const float* p = c.xy.data();
        return std::abs((p[2 * b] - p[2 * a]) * (p[2 * d + 1] - p[2 * a + 1]) -
                        (p[2 * d] - p[2 * a]) * (p[2 * b + 1] - p[2 * a + 1])) *
               0.5;
    };
    double sum = 0.;
    if (c.indices.empty()) {
        for (size_t i = 0; i + 2 < c.colors.size(); i += 3) {
            sum += area(int(i), int(i + 1), int(i + 2));
        }
    } else {
        for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
            sum += area(c.indices[i], c.indices[i + 1], c.indices[i + 2]);
        }
    }
    return sum;
}

void BM_ScreenFrame(benchmark::State& state, void (*enter)(GameSession&)) {
    GameSession game;
    enter(game);
    auto& render = engine::RenderSystem::Of(game.host());
    engine::RenderTarget* target = render.RenderFrame();  // uploads, text pictures
    const auto record = [&](bool skipHidden) {
        render.SetSkipHidden(skipHidden);
        g_calls.clear();
        g_recording = true;
        render.RenderFrame();
        g_recording = false;
        double pixels = 0.;
        for (const GeometryCall& c : g_calls) {
            pixels += Pixels(c);
        }
        return pixels;
    };
    const double toSdl = record(true);
    const double calls = static_cast<double>(g_calls.size());
    const double given = record(false);
    render.SetSkipHidden(true);
    const double canvas = static_cast<double>(target->width()) * target->height();
    const auto drawn = [&](bool skipCovered) {
        target->queue().SetSkipCovered(skipCovered);
        render.RenderFrame();
        return target->queue().lastFill().drawn / canvas;
    };
    state.counters["canvas_x_uncut"] = drawn(false);
    state.counters["canvas_x"] = drawn(true);

    const AllocationCounter countOneFrame;
    render.RenderFrame();
    state.counters["allocs/frame"] = static_cast<double>(countOneFrame.count());
    using Clock = std::chrono::steady_clock;
    double frame = 0.;
    double floor = 0.;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(render.RenderFrame());
        const auto t1 = Clock::now();
        DrawFloor(target->renderer());
        const auto t2 = Clock::now();
        frame += std::chrono::duration<double, std::milli>(t1 - t0).count();
        floor += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n;
    state.counters["floor_ms"] = floor / n;
    state.counters["vs_floor"] = frame / floor;
    state.counters["calls"] = calls;
    state.counters["Mpx_given"] = given / 1e6;
    state.counters["Mpx_to_sdl"] = toSdl / 1e6;
}

// The home screen on a first start: the privacy notice over it.
void BM_FirstStartFrame(benchmark::State& state) {
    BM_ScreenFrame(state, [](GameSession& game) { game.Do("step 2"); });
}
BENCHMARK(BM_FirstStartFrame)->Unit(benchmark::kMillisecond);

void BM_HomeScreenFrame(benchmark::State& state) {
    BM_ScreenFrame(state, [](GameSession& game) { game.AcceptPrivacy(); });
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMillisecond);

void BM_PlayScreenFrame(benchmark::State& state) {
    BM_ScreenFrame(state, [](GameSession& game) {
        game.AcceptPrivacy();
        game.Play();
        game.Do("step 30");
    });
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

// A pole mode a few flaps into the flight.
template <int kMode>
void BM_PoleModeFrame(benchmark::State& state) {
    BM_ScreenFrame(state, [](GameSession& game) {
        game.AcceptPrivacy();
        game.Play();
        GameScene::instance->SelectMode(kMode);
        for (int flap = 0; flap < 3; ++flap) {
            game.Do("tap");
            game.Do("step 14");
        }
    });
}
BENCHMARK(BM_PoleModeFrame<mode_numbers::kPerspective>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoleModeFrame<mode_numbers::kLevel>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoleModeFrame<mode_numbers::kClassic>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoleModeFrame<mode_numbers::kExtreme>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoleModeFrame<mode_numbers::kExtremeFlappy>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoleModeFrame<mode_numbers::kOnePixel>)->Unit(benchmark::kMillisecond);

}  // namespace

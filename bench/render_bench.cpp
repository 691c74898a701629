// One 720 x 1280 software-rendered frame of 500 sprites, 100 lit boxes and 20 texts under a
// tilted perspective camera, and the allocations each frame makes once warm (should be zero:
// the batch keeps its buffers, textures are uploaded once, text pictures are cached).
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorSprite.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using engine::Color;
using engine::Vec3;

// Lays the scene out in depth from the eye at z -60: texts at z -2, sprites at z 0 to 6, boxes at
// z 10. Nothing here moves the objects afterwards, so repeated frames draw the same scene.
void BuildScene(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    engine::GameObject& eye = host.scene().CreateObject("Camera");
    eye.transform().SetPosition({0.f, 5.f, -60.f});
    eye.transform().SetEulerAngles({8.f, 0.f, 0.f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 60.f;

    host.scene().CreateObject("Sun").AddComponent<engine::Light>().transform().SetEulerAngles(
        {40.f, -30.f, 0.f});

    // Rasterised once, outside the loop, and handed to all 500 sprites, so the cost of making the
    // picture does not grow with their number.
    const auto bird =
        engine::VectorSprite({1.f, 1.f})
            .Circle({0.f, 0.f}, 0.45f, {1.f, 0.8f, 0.2f, 1.f}, Color(0.f, 0.f, 0.f, 1.f), 0.05f)
            .Circle({0.15f, 0.15f}, 0.1f, Color(1.f))
            .Polygon({{0.3f, 0.f}, {0.5f, -0.05f}, {0.3f, -0.12f}}, {1.f, 0.4f, 0.f, 1.f})
            .Rasterise();
    // A grid of 25 columns and 20 rows, 2 units apart, with depth cycling through seven values: i
    // = 499 lands in column 24, row 19, at (23, 18, 2).
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& o = host.scene().CreateObject("Sprite");
        o.transform().SetPosition({static_cast<float>(i % 25) * 2.f - 25.f,
                                   static_cast<float>(i / 25) * 2.f - 20.f,
                                   static_cast<float>(i % 7)});
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = bird;
        sprite.size = {1.5f, 1.5f};
    }
    // Ten by ten boxes, 5 units apart across and 4 up, so x runs from -22 to 23 and y from -18 to
    // 18.
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& o = host.scene().CreateObject("Box");
        o.transform().SetPosition({static_cast<float>(i % 10) * 5.f - 22.f,
                                   static_cast<float>(i / 10) * 4.f - 18.f, 10.f});
        auto& box = o.AddComponent<engine::BoxRenderer>();
        box.size = {2.f, 3.f, 2.f};
        box.SetColor({0.3f, 0.8f, 0.3f, 1.f});
    }
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& o = host.scene().CreateObject("Text");
        o.transform().SetPosition({0.f, static_cast<float>(i) * 2.f - 20.f, -2.f});
        auto& text = o.AddComponent<engine::TextMesh>();
        // Each string differs, from "Score 0" to "Score 133", so no two texts show the same words.
        text.SetText("Score " + std::to_string(i * 7));
        text.characterSize = 1.2f;
    }
}

// The host is never stepped: the loop times drawing alone, without updates or physics.
void BM_RenderFrame(benchmark::State& state) {
    engine::Host host;
    auto& render = engine::RenderSystem::Of(host);
    BuildScene(host);
    render.RenderFrame();  // warm: uploads, text pictures, buffer growth
    // Created after the warm frame so that one-time allocations stay out of the count.
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(render.RenderFrame());
    }
    // Read after the loop, when the iteration count is final, to turn the total into a mean per
    // frame.
    state.counters["allocs/frame"] = allocations.PerIteration(state.iterations());
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

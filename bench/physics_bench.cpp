// One physics step of 50 dynamic boxes and balls piled in a closed pit and stirred by a
// paddle that follows its transform, so contacts begin and end every step. Reports the time
// per step and the allocations each step makes once warm (should be zero: the world reuses
// its contact buffer; Box2D keeps its own block allocator).
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kBodies = 50;
constexpr float kStep = 1.f / 60.f;

engine::GameObject& Wall(engine::Host& host, engine::Vec2 center, engine::Vec2 size) {
    engine::GameObject& wall = host.scene().CreateObject("Wall");
    wall.transform().SetPosition(engine::Vec3(center, 0.f));
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return wall;
}

engine::GameObject& BuildPit(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    Wall(host, {0.f, -0.5f}, {12.f, 1.f});
    Wall(host, {-6.5f, 5.f}, {1.f, 12.f});
    Wall(host, {6.5f, 5.f}, {1.f, 12.f});
    Wall(host, {0.f, 11.5f}, {14.f, 1.f});
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject& body = host.scene().CreateObject("Body");
        body.transform().SetPosition(
            {static_cast<float>(i % 10) - 4.5f, 0.6f + static_cast<float>(i / 10) * 1.1f, 0.f});
        if (i % 2 == 0) {
            body.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        } else {
            body.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        }
        body.AddComponent<engine::Rigidbody2D>();
    }
    return Wall(host, {0.f, 1.f}, {0.5f, 2.f});
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Host host;
    engine::GameObject& paddle = BuildPit(host);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(host);
    float time = 0.f;
    const auto stir = [&] {
        time += kStep;
        paddle.transform().SetPosition({4.f * std::sin(time), 1.f, 0.f});
        world.OnFixedStep(host, kStep);
    };
    for (int i = 0; i < 120; ++i) {
        stir();
    }
    const AllocationCounter allocations;
    for (auto _ : state) {
        stir();
    }
    state.counters["allocs/step"] = allocations.PerIteration(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

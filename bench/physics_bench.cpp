// Physics steps, and what the host's physics wrapper costs next to Box2D's own b2World::Step.
//
// BM_PhysicsStep: 50 dynamic boxes and balls piled in a closed pit and stirred by a paddle that
// follows its transform, so contacts begin and end every step; the allocations each warm step
// makes (should be zero: the world reuses its contact buffer; Box2D keeps its own block
// allocator).
//
// BM_JumpStage and BM_PoleStage: whole host frames of a game's stage. The jump stage is the
// real jump mode in play; the pole stage is built like a pole mode's: a flying body, twenty
// poles of four pieces with a score trigger that are carried to the front as they fall behind,
// and fifteen blocks of buildings. Counters: `box2d_us` is the time in b2World::Step per frame,
// `wrapper_us` the rest of the physics step (pushing transforms, syncing colliders and
// followers, writing poses back, contacts), `wrapper_vs_box2d` their ratio.
//
// The time in b2World::Step is caught by this program's own b2World::Step, which times the
// call and hands it on to Box2D's.
#include "GameSession.h"

#include "AllocationCounter.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration g_box2dTime{};

using StepFunction = void (*)(b2World*, float, int32, int32);

StepFunction Box2DStep() {
    static const auto real =
        reinterpret_cast<StepFunction>(dlsym(RTLD_NEXT, "_ZN7b2World4StepEfii"));
    return real;
}

}  // namespace

void b2World::Step(float timeStep, int32 velocityIterations, int32 positionIterations) {
    const auto start = Clock::now();
    Box2DStep()(this, timeStep, velocityIterations, positionIterations);
    g_box2dTime += Clock::now() - start;
}

namespace {

constexpr int kBodies = 50;
constexpr float kStep = 1.f / 60.f;

// The host's physics world with its whole fixed step timed.
class TimedPhysicsWorld : public engine::PhysicsWorld {
public:
    void OnFixedStep(engine::Host& host, float dt) override {
        const auto start = Clock::now();
        PhysicsWorld::OnFixedStep(host, dt);
        total += Clock::now() - start;
    }
    Clock::duration total{};
};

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

// Steps `host` frame by frame and reports the physics counters.
void MeasureFrames(benchmark::State& state, engine::Host& host, TimedPhysicsWorld& world) {
    world.total = {};
    g_box2dTime = {};
    for (auto _ : state) {
        host.Step();
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["box2d_us"] = us(g_box2dTime);
    state.counters["wrapper_us"] = us(world.total - g_box2dTime);
    state.counters["wrapper_vs_box2d"] =
        us(world.total - g_box2dTime) / std::max(us(g_box2dTime), 1e-9);
}

void BM_JumpStage(benchmark::State& state) {
    GameSession game(false);
    auto& world = game.host().AddSystem(std::make_unique<TimedPhysicsWorld>());
    game.BuildScene();
    game.AcceptPrivacy();
    game.Play();
    game.Do("step 60");
    MeasureFrames(state, game.host(), world);
}
BENCHMARK(BM_JumpStage)->Unit(benchmark::kMicrosecond);

constexpr int kPoles = 20;
constexpr int kPiecesPerPole = 4;
constexpr int kBlocks = 15;
constexpr int kPartsPerBlock = 4;
constexpr float kPoleSpacing = 6.f;
constexpr float kFlightSpeed = 12.f;

// Carries its pole to the front of the row once the flyer has passed it.
class PoleRecycler : public engine::Cloneable<PoleRecycler> {
public:
    engine::Transform* flyer = nullptr;

    void Update() override {
        const engine::Vec3 p = transform().position();
        if (p.x < flyer->position().x - 2.f * kPoleSpacing) {
            transform().SetPosition(p + engine::Vec3(kPoles * kPoleSpacing, 0.f, 0.f));
        }
    }
};

// Keeps the flyer going forward and in the air, as taps would.
class Flap : public engine::Cloneable<Flap> {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
        if (transform().position().y < 0.f) {
            body->SetVelocity({kFlightSpeed, 6.f});
        }
    }
};

void BuildPoleStage(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    engine::GameObject& flyer = host.scene().CreateObject("Flyer");
    flyer.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    auto& body = flyer.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity({kFlightSpeed, 0.f});
    flyer.AddComponent<Flap>();
    for (int i = 0; i < kPoles; ++i) {
        engine::GameObject& pole = host.scene().CreateObject("Pole");
        pole.transform().SetPosition({4.f + kPoleSpacing * static_cast<float>(i), 0.f, 0.f});
        pole.AddComponent<PoleRecycler>().flyer = &flyer.transform();
        for (int piece = 0; piece < kPiecesPerPole; ++piece) {
            engine::GameObject& part = host.scene().CreateObject("Piece");
            part.transform().SetParent(&pole.transform(), false);
            const float side = piece % 2 == 0 ? 1.f : -1.f;
            part.transform().SetLocalPosition({0.f, side * (4.f + static_cast<float>(piece)), 0.f});
            part.AddComponent<engine::BoxCollider2D>().SetSize({1.f, 3.f});
        }
        engine::GameObject& checker = host.scene().CreateObject("Checker");
        checker.transform().SetParent(&pole.transform(), false);
        auto& trigger = checker.AddComponent<engine::BoxCollider2D>();
        trigger.SetSize({0.2f, 6.f});
        trigger.SetIsTrigger(true);
    }
    for (int i = 0; i < kBlocks; ++i) {
        engine::GameObject& block = host.scene().CreateObject("Block");
        block.transform().SetPosition({8.f * static_cast<float>(i), -12.f, 0.f});
        for (int part = 0; part < kPartsPerBlock; ++part) {
            engine::GameObject& building = host.scene().CreateObject("Building");
            building.transform().SetParent(&block.transform(), false);
            building.transform().SetLocalPosition({2.f * static_cast<float>(part), 0.f, 0.f});
            building.AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 4.f});
        }
    }
}

void BM_PoleStage(benchmark::State& state) {
    engine::Host host;
    auto& world = host.AddSystem(std::make_unique<TimedPhysicsWorld>());
    BuildPoleStage(host);
    host.Step(60);
    MeasureFrames(state, host, world);
}
BENCHMARK(BM_PoleStage)->Unit(benchmark::kMicrosecond);

}  // namespace

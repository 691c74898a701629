/*
 * Checks particles and trails in two ways: by how many are alive and by what colour they leave in
 * a drawn frame. The fixture sets up an orthographic camera over black, so a bright channel at a
 * probe can only come from the effect. Time moves only through Step, at 60 frames to the second,
 * which is what the counts are worked out from. PixelAt draws the current state without advancing
 * it, so a test may probe, step and probe again.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kBackground{0.f, 0.f, 0.f, 1.f};

class RenderEffectsTest : public ::testing::Test {
protected:
    RenderEffectsTest() : render(engine::RenderSystem::Of(host)) {
        engine::SceneBuild build(host.scene());
        GameObject& eye = host.scene().CreateObject("Camera");
        eye.transform().SetPosition({0.f, 0.f, -10.f});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.orthographicSize = 10.f;
        camera.backgroundColor = kBackground;
    }

    // With no speed a particle stays where it was emitted unless gravity moves it, and without
    // fading it keeps its full colour. A test then changes only the setting it is about.
    engine::ParticleSystem& MakeParticles(const Vec3& position) {
        GameObject& object = host.scene().CreateObject("Particles");
        object.transform().SetPosition(position);
        auto& particles = object.AddComponent<engine::ParticleSystem>();
        particles.startSpeed = 0.f;
        particles.startSize = 1.f;
        particles.startLifetime = 10.f;
        particles.fadeOut = false;
        return particles;
    }

    Color PixelAt(const Vec3& world) {
        // The name holds the running test, so tests do not overwrite each other's pictures.
        // Repeated calls within one test reuse the file, which is read back before the next call.
        const auto file = std::filesystem::path(testing::TempDir()) /
                          (std::string("render_effects_") +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        EXPECT_TRUE(render.Screenshot(file));
        const auto picture = engine::Texture::Load(file);
        const auto canvas = render.WorldToCanvas(world);
        if (!picture || !canvas) {
            ADD_FAILURE() << "no picture";
            // The failure is already recorded here. The -1 only gives the caller a value that no
            // real pixel has.
            return Color(-1.f);
        }
        // Canvas coordinates serve as pixel positions because this fixture keeps the output at the
        // canvas size.
        return picture->Pixel(static_cast<int>(canvas->x), static_cast<int>(canvas->y));
    }

    // The host is declared before the reference because members are initialised in this order and
    // `render` is taken from it.
    engine::Host host;
    engine::RenderSystem& render;
};

TEST_F(RenderEffectsTest, BurstsStopAtThePoolSizeAndDieAfterTheirLifetime) {
    auto& particles = MakeParticles({0.f, 0.f, 0.f});
    particles.maxParticles = 4;
    particles.startLifetime = 0.5f;
    particles.Emit(3);
    // The second burst asks for a total of 6, but only one place of the 4 is left, so the other
    // two particles are dropped.
    particles.Emit(3);
    EXPECT_EQ(particles.particleCount(), 4);
    // 20 frames are 0.33 s, still short of the 0.5 s lifetime. The 15 further frames make 0.58 s,
    // so all have died.
    host.Step(20);
    EXPECT_EQ(particles.particleCount(), 4);
    host.Step(15);
    EXPECT_EQ(particles.particleCount(), 0);
    particles.Emit(2);
    EXPECT_EQ(particles.particleCount(), 2);
    particles.Clear();
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(RenderEffectsTest, PlayingEmitsAtItsRateUntilStopped) {
    auto& particles = MakeParticles({0.f, 0.f, 0.f});
    particles.emissionRate = 30.f;
    particles.Play();
    host.Step(60);
    // 30 a second for 60 frames gives 30, with one either way for rounding. The lifetime of 10 s
    // means that none die during the test, so the count must also hold after Stop.
    EXPECT_NEAR(particles.particleCount(), 30, 1);
    particles.Stop();
    host.Step(30);
    EXPECT_NEAR(particles.particleCount(), 30, 1);
}

TEST_F(RenderEffectsTest, GravityPullsParticlesDown) {
    auto& particles = MakeParticles({0.f, 5.f, 0.f});
    particles.gravityModifier = 1.f;
    particles.startColor = {1.f, 1.f, 0.f, 1.f};
    particles.Emit(1);
    EXPECT_GT(PixelAt({0.f, 5.f, 0.f}).g, 0.9f);
    // One second of fall at 9.81: about 4.9 units.
    host.Step(60);
    EXPECT_LT(PixelAt({0.f, 5.f, 0.f}).g, 0.1f);
    // The start at 5 less the fall of 4.9 is 0.1, and the particle reaches half a unit around its
    // centre.
    EXPECT_GT(PixelAt({0.f, 0.1f, 0.f}).g, 0.9f);
}

TEST_F(RenderEffectsTest, TrailFollowsTheObjectAndFadesAfterItsTime) {
    GameObject& runner = host.scene().CreateObject("Runner");
    runner.transform().SetPosition({-4.f, 0.f, 0.f});
    auto& trail = runner.AddComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = 1.f;
    trail.SetColor({0.f, 1.f, 0.f, 1.f});
    // Each frame moves the runner by 0.25, so it goes from -4 to 3.5 and leaves one point a frame.
    for (int i = 0; i < 30; ++i) {
        runner.transform().Translate({0.25f, 0.f, 0.f});
        host.Step(1);
    }
    // 0.5 s of points, one a frame.
    EXPECT_NEAR(trail.pointCount(), 30, 1);
    // The probe at x 3 is two frames behind the runner, where the trail is still fresh. The next
    // one, 2 units up, is well outside the half width of 0.5.
    EXPECT_GT(PixelAt({3.f, 0.f, 0.f}).g, 0.5f);
    EXPECT_LT(PixelAt({3.f, 2.f, 0.f}).g, 0.1f);

    // 40 frames are 0.67 s, longer than the trail's time, and a runner that stands still adds no
    // points.
    host.Step(40);
    EXPECT_EQ(trail.pointCount(), 0);
    EXPECT_LT(PixelAt({2.f, 0.f, 0.f}).g, 0.1f);

    runner.transform().Translate({1.f, 0.f, 0.f});
    host.Step(1);
    EXPECT_EQ(trail.pointCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace

/*
 * Checks how points travel between the world, the 720 by 1280 canvas and the pixels of an output,
 * and which camera counts as the main one. The viewport cases fit the canvas into outputs of
 * several shapes and map points there and back. The camera tests place cameras in the scene of a
 * fresh host and project points whose canvas position can be worked out by hand. No frame is
 * drawn, so the results rest on the projection and on the state of the cameras alone.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Viewport;

struct FitCase {
    int width;
    int height;
    float scale;
    Vec2 offset;
};

class ViewportFitTest : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two ratios sets the scale, and the space left over is split evenly. For 1000
// by 1000, 1000/1280 = 0.78125 is below 1000/720, so the canvas is 562.5 pixels wide and each side
// gets (1000 - 562.5) / 2 = 218.75.
TEST_P(ViewportFitTest, CanvasIsCentredAtOneScale) {
    const auto& c = GetParam();
    const Viewport v = Viewport::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_NEAR(v.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(v.offset.y, c.offset.y, 1e-3f);
    for (const Vec2 p : {Vec2(0.f), Vec2(720.f, 1280.f), Vec2(123.f, 987.f)}) {
        const Vec2 back = v.PixelToCanvas(v.CanvasToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The far corner must leave the same margin as the near one, which a wrong scale with a right
    // offset would break.
    const Vec2 corner = v.CanvasToPixel({720.f, 1280.f});
    EXPECT_NEAR(corner.x, c.width - c.offset.x, 1e-2f);
    EXPECT_NEAR(corner.y, c.height - c.offset.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ViewportFitTest,
                         ::testing::Values(FitCase{720, 1280, 1.f, {0.f, 0.f}},
                                           FitCase{1440, 2560, 2.f, {0.f, 0.f}},
                                           FitCase{1000, 1000, 0.78125f, {218.75f, 0.f}},
                                           FitCase{720, 1600, 1.f, {0.f, 160.f}},
                                           FitCase{360, 1280, 0.5f, {0.f, 320.f}}));

class CameraTest : public ::testing::Test {
protected:
    // By default the camera stands 10 units in front of the origin and looks along +z. The scene's
    // object owns the component, so the reference holds only until that object is destroyed.
    engine::Camera& MakeCamera(const char* name, const Vec3& position = {0.f, 0.f, -10.f}) {
        engine::GameObject& object = host.scene().CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<engine::Camera>();
    }

    engine::Host host;
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    auto& camera = MakeCamera("Camera");
    camera.orthographicSize = 8.f;
    // The width follows from the canvas shape: 8 * 720 / 1280 = 4.5 units to either side.
    const float halfWidth = 8.f * 720.f / 1280.f;
    // Canvas y grows downwards while world y grows upwards, so the highest visible point lands on
    // 0.
    EXPECT_NEAR(camera.WorldToCanvasPoint({0.f, 8.f, 0.f})->y, 0.f, 1e-3f);
    EXPECT_NEAR(camera.WorldToCanvasPoint({0.f, -8.f, 0.f})->y, 1280.f, 1e-3f);
    // The depth of 5 here, against 0 above, must not move the point, because an orthographic view
    // has no foreshortening.
    EXPECT_NEAR(camera.WorldToCanvasPoint({halfWidth, 0.f, 5.f})->x, 720.f, 1e-3f);
    EXPECT_NEAR(camera.WorldToCanvasPoint({-halfWidth, 0.f, 5.f})->x, 0.f, 1e-3f);
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheVisibleHeight) {
    auto& camera = MakeCamera("Camera");
    camera.orthographic = false;
    camera.fieldOfView = 90.f;
    // At distance 10 a 90 degree view is 20 units high.
    EXPECT_NEAR(camera.WorldToCanvasPoint({0.f, 10.f, 0.f})->y, 0.f, 1e-2f);
    // Half of the visible half height lies midway between the canvas centre at 640 and the top at
    // 0, so at 320.
    EXPECT_NEAR(camera.WorldToCanvasPoint({0.f, 5.f, 0.f})->y, 320.f, 1e-2f);
    // A point at z -20 lies behind the camera at z -10 and gives an empty result instead of a
    // mirrored position.
    EXPECT_FALSE(camera.WorldToCanvasPoint({0.f, 0.f, -20.f}));
}

TEST_F(CameraTest, CanvasAndWorldPointsRoundTripUnderATurnedCamera) {
    for (const bool orthographic : {true, false}) {
        auto& camera = MakeCamera("Camera", {3.f, -2.f, -15.f});
        camera.orthographic = orthographic;
        // A turn about all three axes makes the round trip fail if the two directions apply the
        // rotation differently.
        camera.transform().SetEulerAngles({12.f, -20.f, 5.f});
        for (const Vec2 canvas : {Vec2(0.f), Vec2(360.f, 640.f), Vec2(700.f, 100.f)}) {
            const Vec3 world = camera.CanvasToWorldPoint(canvas, 12.f);
            const auto back = camera.WorldToCanvasPoint(world);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, canvas.x, 1e-2f);
            EXPECT_NEAR(back->y, canvas.y, 1e-2f);
            // The depth in a viewport point is the distance that was given to CanvasToWorldPoint,
            // measured from the camera.
            EXPECT_NEAR(camera.WorldToViewportPoint(world)->z, 12.f, 1e-3f);
        }
        host.scene().Destroy(camera.gameObject());
        host.Step(1);
    }
}

TEST_F(CameraTest, MainCameraIsTheFlaggedOneElseTheFirstActive) {
    auto& first = MakeCamera("First");
    auto& second = MakeCamera("Second");
    auto& render = engine::RenderSystem::Of(host);
    EXPECT_EQ(render.mainCamera(), &first);
    EXPECT_EQ(engine::Camera::Main(), &first);
    // The flag takes effect at the next query, with no frame stepped in between.
    second.main = true;
    EXPECT_EQ(render.mainCamera(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(render.mainCamera(), &first);
    // The second camera is still inactive here, so disabling the first leaves no candidate and the
    // result is null.
    first.SetEnabled(false);
    EXPECT_EQ(render.mainCamera(), nullptr);
}

}  // namespace

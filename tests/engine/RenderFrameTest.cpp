/*
 * Builds small scenes, draws them through the render system into PNG files, loads those back and
 * compares chosen pixels with the colours the scene should give there. Most tests create their
 * objects inside a SceneBuild block, call Shoot once it has closed, and find the pixel to probe by
 * sending a world point through OnCanvas, which needs a camera in the scene. Probes through At
 * take canvas coordinates as pixels, which fits only an output of the canvas's own 720x1280; tests
 * that change the output size go through the viewport instead. The tests of steady sizes and of
 * text block sizes need no picture.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Any two of these colours differ in some channel by far more than the tolerance of Near, so a
// probed pixel can match only one of them.
const Color kBackground{0.1f, 0.2f, 0.8f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGreen{0.2f, 0.9f, 0.3f, 1.f};
const Color kYellow{1.f, 1.f, 0.f, 1.f};

// Compares all four channels, alpha included. The default tolerance of 0.03 is between 7 and 8
// steps of an 8-bit channel, enough for rounding on the way through the PNG. Returning an
// AssertionResult lets a failed EXPECT_TRUE print both colours.
testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.03f) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                   << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                   << expected.b << ", " << expected.a << ")";
        }
    }
    return testing::AssertionSuccess();
}

class RenderFrameTest : public ::testing::Test {
protected:
    RenderFrameTest() : render(engine::RenderSystem::Of(host)) {}

    // Both the orthographic size and the field of view are set, so the flag alone picks the
    // projection. An orthographic size of 10 is half the height seen: 1280 canvas rows over 20
    // units give 64 pixels a unit, the scale behind the positions used in the orthographic tests.
    engine::Camera& MakeCamera(bool orthographic, const Vec3& position) {
        GameObject& object = host.scene().CreateObject("Camera");
        object.transform().SetPosition(position);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = orthographic;
        camera.orthographicSize = 10.f;
        camera.fieldOfView = 60.f;
        camera.backgroundColor = kBackground;
        return camera;
    }

    // The art is a white square with sharp corners, so the renderer's colour is exactly what
    // appears. At 64 pixels a unit the default side of 2 covers 128 pixels.
    engine::SpriteRenderer& MakeSprite(const Vec3& position, const Color& color, float side = 2.f) {
        GameObject& object = host.scene().CreateObject("Sprite");
        object.transform().SetPosition(position);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::VectorSprite({side, side}, 32)
                            .RoundedRect({0.f, 0.f}, {side, side}, 0.f, Color(1.f))
                            .Rasterise();
        sprite.SetColor(color);
        return sprite;
    }

    // The frame as written to a picture, read back.
    std::shared_ptr<engine::Texture> Shoot() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        // Names of parameterised tests contain slashes, which would be read as directories in the
        // path.
        std::replace(name.begin(), name.end(), '/', '_');
        // The counter keeps several shots of one test in separate files.
        const auto file = std::filesystem::path(testing::TempDir()) /
                          (name + "_" + std::to_string(++shots) + ".png");
        // A function that returns a value cannot use the fatal assertions, so a failure is
        // recorded here and a null picture may be returned; callers assert on it before probing.
        EXPECT_TRUE(render.Screenshot(file));
        auto picture = engine::Texture::Load(file);
        EXPECT_TRUE(picture);
        return picture;
    }

    // Coordinates are cut to whole pixels. No viewport is applied, so this is right only while one
    // canvas unit is one pixel.
    static Color At(const engine::Texture& picture, Vec2 canvas) {
        return picture.Pixel(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    }

    // A point the camera cannot map records a failure and yields (-1, -1), so the test goes on
    // without reading an empty optional.
    Vec2 OnCanvas(const Vec3& world) const {
        const auto canvas = render.WorldToCanvas(world);
        EXPECT_TRUE(canvas);
        return canvas.value_or(Vec2(-1.f));
    }

    // Must stay declared before `render`: members are built in order of declaration, and the
    // constructor takes the render system out of this host.
    engine::Host host;
    engine::RenderSystem& render;
    int shots = 0;
};

// The fixture scene under both kinds of camera: background, sprite, shaded box faces, text
// and particles each show where the camera says they are.
class RenderFixtureSceneTest : public RenderFrameTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(RenderFixtureSceneTest, ProbesFindEveryKindOfRenderer) {
    const bool orthographic = GetParam();
    // Kept outside the block because the face probes need the box's transform after the scene is
    // built.
    GameObject* boxObject = nullptr;
    {
        engine::SceneBuild build(host.scene());
        // Distance changes the size of things only in perspective, which therefore stands further
        // back; the orthographic camera just has to be in front of the scene.
        MakeCamera(orthographic, {0.f, 0.f, orthographic ? -10.f : -20.f});
        MakeSprite({-3.f, 4.f, 0.f}, kRed);

        boxObject = &host.scene().CreateObject("Box");
        boxObject->transform().SetPosition({2.5f, -2.f, 0.f});
        // Turned about two axes so that the front and the top are both in view.
        boxObject->transform().SetEulerAngles({-25.f, 35.f, 0.f});
        auto& box = boxObject->AddComponent<engine::BoxRenderer>();
        box.size = {3.f, 3.f, 3.f};
        box.SetColor(kGreen);

        GameObject& label = host.scene().CreateObject("Label");
        label.transform().SetPosition({0.f, -7.f, 0.f});
        auto& text = label.AddComponent<engine::TextMesh>();
        text.SetText("HELLO");
        text.characterSize = 2.f;

        GameObject& sparks = host.scene().CreateObject("Sparks");
        sparks.transform().SetPosition({-3.f, -1.f, 0.f});
        auto& particles = sparks.AddComponent<engine::ParticleSystem>();
        // With no speed, no fading and a lifetime of 100, the particles are still at the emitter
        // in full yellow when the picture is taken after one step.
        particles.startSpeed = 0.f;
        particles.startSize = 1.5f;
        particles.startColor = kYellow;
        particles.startLifetime = 100.f;
        particles.fadeOut = false;
    }
    host.scene().Find("Sparks")->GetComponent<engine::ParticleSystem>()->Emit(5);
    host.Step(1);

    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
    // The top left corner is clear of the objects.
    EXPECT_TRUE(Near(At(*picture, {3.f, 3.f}), kBackground));
    EXPECT_TRUE(Near(At(*picture, OnCanvas({-3.f, 4.f, 0.f})), kRed));
    EXPECT_TRUE(Near(At(*picture, OnCanvas({-3.f, -1.f, 0.f})), kYellow));

    // The front (-z) and top (+y) faces both face the camera and are shaded apart.
    const engine::Transform& t = boxObject->transform();
    // A box 3 units wide has its face centres 1.5 from the middle. TransformPoint carries them
    // through the box's turn and position into the world.
    const Color front = At(*picture, OnCanvas(t.TransformPoint({0.f, 0.f, -1.5f})));
    const Color top = At(*picture, OnCanvas(t.TransformPoint({0.f, 1.5f, 0.f})));
    for (const Color& face : {front, top}) {
        EXPECT_GT(face.g, face.r) << "a box face shows the box's green";
        EXPECT_GT(face.g, face.b);
    }
    // No light was added to this scene, so the difference between the faces must come from the
    // box's own shading.
    EXPECT_GT(std::abs(front.g - top.g), 0.08f);

    // Which pixel a glyph covers depends on the font, so near-white pixels are counted in a window
    // of 301 by 81 around the label. The background, with 0.1 of red, cannot be counted.
    int textPixels = 0;
    const Vec2 label = OnCanvas({0.f, -7.f, 0.f});
    for (int y = -40; y <= 40; ++y) {
        for (int x = -150; x <= 150; ++x) {
            const Color c = At(*picture, label + Vec2(x, y));
            textPixels += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
        }
    }
    EXPECT_GT(textPixels, 200);
}

INSTANTIATE_TEST_SUITE_P(Cameras, RenderFixtureSceneTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "Orthographic" : "Perspective";
                         });

// Painter's order: sorting order first, then far before near, then the order of adding.
struct OverlapCase {
    const char* name;
    // The camera stands at z -20 and looks towards +z, so the smaller z is the nearer one: -2 is
    // 18 units away and 3 is 23.
    float firstZ;
    int firstOrder;
    float secondZ;
    int secondOrder;
    bool firstOnTop;
};

class RenderPainterOrderTest : public RenderFrameTest,
                               public ::testing::WithParamInterface<std::tuple<OverlapCase, bool>> {
};

// The red sprite is created first and the green one second, so the order of adding decides where
// sorting order and depth are equal.
TEST_P(RenderPainterOrderTest, OverlapShowsTheRightSprite) {
    const auto& [c, orthographic] = GetParam();
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(orthographic, {0.f, 0.f, -20.f});
        MakeSprite({0.f, 0.f, c.firstZ}, kRed).sortingOrder = c.firstOrder;
        MakeSprite({0.f, 0.f, c.secondZ}, kGreen).sortingOrder = c.secondOrder;
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // Both sprites are centred on the view axis, so the middle of the canvas lies on both whatever
    // their depth.
    EXPECT_TRUE(Near(At(*picture, OnCanvas({0.f, 0.f, 0.f})), c.firstOnTop ? kRed : kGreen));
}

// In the third case the first sprite is further away, yet its order of 1 beats the other's 0. In
// the last, nothing but the order of adding is left to decide.
const OverlapCase kOverlaps[] = {
    {"NearAddedFirst", -2.f, 0, 3.f, 0, true},
    {"NearAddedLast", 3.f, 0, -2.f, 0, false},
    {"OrderBeatsDepth", 3.f, 1, -2.f, 0, true},
    {"SameDepthLaterOnTop", 0.f, 0, 0.f, 0, false},
};

// Each of the four overlaps runs under both cameras, eight tests in all, with names such as
// NearAddedFirstOrthographic.
INSTANTIATE_TEST_SUITE_P(Cases, RenderPainterOrderTest,
                         ::testing::Combine(::testing::ValuesIn(kOverlaps),
                                            ::testing::Values(true, false)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Orthographic" : "Perspective");
                         });

TEST_F(RenderFrameTest, DirectionalLightTintsLitRenderersOnly) {
    engine::BoxRenderer* box = nullptr;
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        MakeSprite({-3.f, 0.f, 0.f}, Color(1.f));
        GameObject& boxObject = host.scene().CreateObject("Box");
        boxObject.transform().SetPosition({3.f, 0.f, 0.f});
        box = &boxObject.AddComponent<engine::BoxRenderer>();
        box->size = Vec3(2.f);
        box->SetColor(Color(1.f));
        // Shines straight along the view onto the box's front face.
        GameObject& sun = host.scene().CreateObject("Sun");
        // Type and rotation are left as created, so the test rests on a new light being
        // directional and shining along +z.
        auto& light = sun.AddComponent<engine::Light>();
        light.SetColor({1.f, 0.5f, 0.f, 1.f});
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // The box is white and faces the light head on, so it shows the light's own colour; blue at 0
    // means that no other light is mixed in. The equally white sprite must not change.
    EXPECT_TRUE(Near(At(*picture, OnCanvas({3.f, 0.f, 0.f})), {1.f, 0.5f, 0.f, 1.f}));
    EXPECT_TRUE(Near(At(*picture, OnCanvas({-3.f, 0.f, 0.f})), Color(1.f)));

    // Switching the material to unlit between two shots shows that the tint came from the light
    // and not from the box's colour.
    box->sharedMaterial()->lit = false;
    const auto unlit = Shoot();
    ASSERT_TRUE(unlit);
    EXPECT_TRUE(Near(At(*unlit, OnCanvas({3.f, 0.f, 0.f})), Color(1.f)));
}

// A fading box (a passed pole) blends over what lies behind it, seen from a perspective
// camera behind both, as it does until it is gone.
TEST_F(RenderFrameTest, ATranslucentBoxShowsWhatIsBehindIt) {
    engine::BoxRenderer* box = nullptr;
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(false, {0.f, 0.f, -20.f});
        // Six units wide and behind the box, the sprite fills the view behind the probed point.
        MakeSprite({0.f, 0.f, 5.f}, kRed, 6.f);
        GameObject& boxObject = host.scene().CreateObject("Box");
        box = &boxObject.AddComponent<engine::BoxRenderer>();
        box->size = Vec3(2.f);
        // Without this the box's shading would change the green that the expected blend is worked
        // out from.
        box->sharedMaterial()->lit = false;
    }
    const Vec2 middle = OnCanvas({0.f, 0.f, 0.f});
    for (const float alpha : {1.f, 0.5f, 0.f}) {
        box->SetColor({kGreen.r, kGreen.g, kGreen.b, alpha});
        const auto picture = Shoot();
        ASSERT_TRUE(picture);
        // At alpha 0.5 this gives (0.6, 0.45, 0.15). Blending a second green layer, such as the
        // box's far side, would give (0.4, 0.675, 0.225) and fail. The picture itself stays
        // opaque, so the comparison uses an alpha of 1.
        const Color expected = kGreen * alpha + kRed * (1.f - alpha);
        EXPECT_TRUE(Near(At(*picture, middle), {expected.r, expected.g, expected.b, 1.f}))
            << "alpha " << alpha;
    }
}

TEST_F(RenderFrameTest, SpotLightAddsAGlowAroundItself) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        GameObject& lamp = host.scene().CreateObject("Lamp");
        lamp.transform().SetPosition({2.f, 3.f, 0.f});
        auto& light = lamp.AddComponent<engine::Light>();
        light.type = engine::Light::Type::Spot;
        light.range = 2.f;
        light.SetColor({1.f, 1.f, 0.5f, 1.f});
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    const Color centre = At(*picture, OnCanvas({2.f, 3.f, 0.f}));
    // Red and green start at 0.1 and 0.2 and have room to rise by half. Blue already stands at 0.8
    // and could not, so it is not checked.
    EXPECT_GT(centre.r, kBackground.r + 0.5f);
    EXPECT_GT(centre.g, kBackground.g + 0.5f);
    // This point is 3 units above the lamp, outside its range of 2, so the glow must have ended.
    EXPECT_TRUE(Near(At(*picture, OnCanvas({2.f, 6.f, 0.f})), kBackground));
}

TEST_F(RenderFrameTest, GroundReachingBehindThePerspectiveCameraIsCutAtTheNearPlane) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(false, {0.f, 0.f, -10.f});
        GameObject& ground = host.scene().CreateObject("Ground");
        ground.transform().SetPosition({0.f, -3.f, 0.f});
        auto& box = ground.AddComponent<engine::BoxRenderer>();
        // The ground spans z from -40 to 40 and the camera stands at -10, so 30 units of it lie
        // behind the camera. Points there have no valid projection, so the faces must be cut
        // before they are projected.
        box.size = {40.f, 1.f, 80.f};
        box.SetColor(kGreen);
        box.sharedMaterial()->lit = false;
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // The bottom of the picture looks down at ground that starts behind the camera.
    EXPECT_TRUE(Near(At(*picture, {360.f, 1270.f}), kGreen));
    // Near the top of the picture the view goes above the horizon, where a badly projected corner
    // would smear green over the background.
    EXPECT_TRUE(Near(At(*picture, {360.f, 10.f}), kBackground));
}

TEST_F(RenderFrameTest, OverlaysDrawAboveTheWorldInsideTheirClip) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        // Eight units make 512 pixels, so the sprite covers x 104 to 616 and y 384 to 896 and lies
        // under both the clip and the probe beside it.
        MakeSprite({0.f, 0.f, 0.f}, kRed, 8.f);
    }
    const int id = render.AddOverlay([](engine::DrawContext& draw) {
        // The fill spans the whole canvas, so only this clip, x 300 to 400 and y 600 to 700, keeps
        // yellow away from the probe at x 280.
        draw.PushClip({300.f, 600.f, 100.f, 100.f});
        draw.FillRect({0.f, 0.f, 720.f, 1280.f}, kYellow);
        draw.PopClip();
    });
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(At(*picture, {350.f, 650.f}), kYellow));
    EXPECT_TRUE(Near(At(*picture, {280.f, 650.f}), kRed));
    EXPECT_TRUE(Near(At(*picture, {5.f, 5.f}), kBackground));

    // Once the overlay is gone, the pixel that was yellow must show the sprite again, so nothing
    // of it is kept from the last frame.
    render.RemoveOverlay(id);
    const auto without = Shoot();
    ASSERT_TRUE(without);
    EXPECT_TRUE(Near(At(*without, {350.f, 650.f}), kRed));
}

// Opaque shapes are drawn without blending and translucent ones blended, in the order they were
// given: each layer shows over the ones below it and nothing else changes.
TEST_F(RenderFrameTest, OpaqueAndTranslucentShapesStackInTheirOrder) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
    }
    const Color halfGreen{kGreen.r, kGreen.g, kGreen.b, 0.5f};
    const int id = render.AddOverlay([&](engine::DrawContext& draw) {
        // Each rectangle starts 100 further right than the last and all end at x 500, so every
        // strip of 100 has one layer more than the strip to its left.
        draw.FillRect({100.f, 100.f, 400.f, 400.f}, kRed);
        draw.FillRect({200.f, 100.f, 300.f, 400.f}, halfGreen);
        draw.FillRect({300.f, 100.f, 200.f, 400.f}, kYellow);
        draw.FillRect({400.f, 100.f, 100.f, 400.f}, halfGreen);
    });
    const auto picture = Shoot();
    // Removed before the assertion, which may leave the test, since the overlay refers to a local
    // colour.
    render.RemoveOverlay(id);
    ASSERT_TRUE(picture);
    // The usual blend of a translucent colour over an opaque one: half green over red gives (0.6,
    // 0.45, 0.15), over yellow (0.6, 0.95, 0.15).
    const auto over = [](const Color& top, const Color& below) {
        return Color(Vec3(top) * top.a + Vec3(below) * (1.f - top.a), 1.f);
    };
    const std::pair<float, Color> cases[] = {
        {50.f, kBackground},
        {150.f, kRed},
        {250.f, over(halfGreen, kRed)},
        {350.f, kYellow},
        {450.f, over(halfGreen, kYellow)},
        {550.f, kBackground},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_TRUE(Near(At(*picture, {x, 300.f}), expected)) << "at x " << x;
    }
}

// A world sprite drawn smaller than its own picture is copied from its art rasterised at the
// drawn size, pixel for pixel, not resampled from its own picture.
TEST_F(RenderFrameTest, AWorldSpriteIsCopiedFromAPictureOfItsDrawnSize) {
    // 200x125 pixels of its own, drawn at 64 pixels a unit: 128x80. The circle's soft edge
    // tells a copy from a resampled picture.
    const auto art = engine::VectorSprite({2.f, 1.25f}, 200)
                         .RoundedRect({0.f, 0.f}, {2.f, 1.25f}, 0.f, kGreen)
                         .Circle({0.1f, 0.f}, 0.45f, kRed);
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        auto& sprite = host.scene().CreateObject("Art").AddComponent<engine::SpriteRenderer>();
        sprite.sprite = art.Rasterise();
        // Checks the premise: the sprite's own picture is wider than the 128 pixels it is drawn
        // at, so showing it directly would need resampling.
        ASSERT_EQ(sprite.sprite->texture()->width(), 200);
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // At 64 pixels a unit, 2 by 1.25 units make 128 by 80 pixels. This is the picture the renderer
    // is expected to have copied.
    const auto drawnSize = art.AtPixels(128, 80).Rasterise()->texture();
    // The sprite is centred on the origin, so its upper left corner is half its size left and up,
    // at about (296, 600) on the canvas, whose y runs downwards.
    const Vec2 topLeft = OnCanvas({-1.f, 0.625f, 0.f});
    const int left = static_cast<int>(topLeft.x);
    const int top = static_cast<int>(topLeft.y);
    int differing = 0;
    for (int y = 0; y < drawnSize->height(); ++y) {
        for (int x = 0; x < drawnSize->width(); ++x) {
            // Compared exactly, without the tolerance of Near, because a resampled circle edge
            // would differ only slightly.
            differing += picture->Pixel(left + x, top + y) != drawnSize->Pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // Just outside, the background.
    EXPECT_TRUE(Near(picture->Pixel(left - 1, top + 40), kBackground));
    // Column left + 128 is the first one past the picture, so a copy one pixel too wide would show
    // here.
    EXPECT_TRUE(Near(picture->Pixel(left + 128, top + 40), kBackground));
}

// A size is steady on a renderer's first frame and once it has held for eight frames in a row;
// the sizes a scale in motion passes through are not.
TEST(SteadySizeTest, HoldsTheFirstSizeAndThoseThatStay) {
    engine::SteadySize steady;
    const glm::ivec2 still(128, 80);
    EXPECT_TRUE(steady.Holds(still));
    EXPECT_TRUE(steady.Holds(still));
    // Twenty different sizes from (129, 81) to (148, 100), each seen for one frame, so none builds
    // up a run.
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_FALSE(steady.Holds(still + frame + 1)) << frame;
    }
    const glm::ivec2 settled(150, 94);
    // The new size differs from the last one passed through, so its run starts from nothing:
    // frames 1 to 7 are refused and the eighth is accepted.
    for (int frame = 1; frame < 8; ++frame) {
        EXPECT_FALSE(steady.Holds(settled)) << frame;
    }
    EXPECT_TRUE(steady.Holds(settled));
    EXPECT_TRUE(steady.Holds(settled));
}

TEST_F(RenderFrameTest, WideOutputLetterboxesTheCanvas) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
    }
    render.AddOverlay([](engine::DrawContext& draw) {
        draw.FillRect({0.f, 1180.f, 720.f, 100.f}, kYellow);
    });
    // The canvas of 720x1280 is fitted by height: 1000 / 1280 is about 0.78, which makes it some
    // 562 pixels wide and leaves a bar of about 219 on each side. Pixel (10, 500) therefore lies
    // in a bar and (500, 500) on the canvas.
    render.SetOutputSize(1000, 1000);
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1000);
    const engine::Viewport& viewport = render.viewport();
    // The bars take the camera's background, as the canvas does.
    EXPECT_TRUE(Near(picture->Pixel(10, 500), kBackground));
    EXPECT_TRUE(Near(picture->Pixel(500, 500), kBackground));
    // Canvas and output pixels differ here, so the point inside the yellow strip goes through the
    // viewport and lands near (500, 976).
    const Vec2 bottom = viewport.CanvasToPixel({360.f, 1250.f});
    EXPECT_TRUE(
        Near(picture->Pixel(static_cast<int>(bottom.x), static_cast<int>(bottom.y)), kYellow));
}

TEST_F(RenderFrameTest, HeadlessFramesAreDrawnOnlyWhenAPictureIsAsked) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        MakeSprite({0.f, 0.f, 0.f}, kRed);
    }
    // Stepping the host advances the scene without drawing, which the frame counter shows.
    host.Step(5);
    EXPECT_EQ(render.framesDrawn(), 0);

    // The platform's screen capture writes the frame through the renderer.
    const auto file = std::filesystem::path(testing::TempDir()) / "render_capture.png";
    // A picture left by an earlier run could otherwise be loaded and hide a capture that wrote
    // nothing. Removing a file that does not exist is not an error.
    std::filesystem::remove(file);
    ASSERT_TRUE(host.platform().CaptureScreen(file));
    // The capture draws exactly one frame, on demand.
    EXPECT_EQ(render.framesDrawn(), 1);
    const auto picture = engine::Texture::Load(file);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->Pixel(360, 640), kRed));
}

TEST_F(RenderFrameTest, PicturesSurviveAChangeOfOutputSize) {
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        MakeSprite({2.f, 2.f, 0.f}, kRed);
    }
    // Each size gets a new software target; the sprite's texture is uploaded to each in turn.
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{360, 640}, std::pair{720, 1280}}) {
        // The size is halved and then restored, so the last round shows that returning to an
        // earlier size works too.
        render.SetOutputSize(w, h);
        const auto picture = Shoot();
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width(), w);
        // OnCanvas gives the same canvas point at each size and only the viewport's scale changes:
        // (488, 512) becomes pixel (244, 256) at 360x640.
        const Vec2 pixel = render.viewport().CanvasToPixel(OnCanvas({2.f, 2.f, 0.f}));
        EXPECT_TRUE(
            Near(picture->Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), kRed))
            << w << "x" << h;
    }
}

TEST_F(RenderFrameTest, TextPictureFollowsTheText) {
    GameObject& label = host.scene().CreateObject("Label");
    auto& text = label.AddComponent<engine::TextMesh>();
    text.characterSize = 1.f;
    // Text that was never set has an empty block. The sizes below are read straight after SetText
    // with no frame in between, so the block must follow the text at once.
    EXPECT_EQ(text.blockSize(), Vec2(0.f));
    text.SetText("HI");
    const Vec2 small = text.blockSize();
    text.SetText("HI THERE");
    const Vec2 wide = text.blockSize();
    EXPECT_GT(small.x, 0.f);
    EXPECT_GT(wide.x, small.x * 2.f);
    // The height depends on the number of lines and not on their length, so one longer line keeps
    // it and a line break raises it.
    EXPECT_NEAR(wide.y, small.y, 1e-4f);
    text.SetText("HI\nTHERE");
    EXPECT_GT(text.blockSize().y, small.y * 1.5f);
}

struct TextAnchorCase {
    const char* name;
    engine::ui::Alignment anchor;
    // Where the block's centre sits from the object, in block sizes (y up).
    Vec2 blockCentre;
    // GoogleTest finds this function through the argument's type and uses it to name the case in
    // messages.
    friend void PrintTo(const TextAnchorCase& c, std::ostream* os) { *os << c.name; }
};

class RenderTextAnchorTest : public RenderFrameTest,
                             public ::testing::WithParamInterface<TextAnchorCase> {};

TEST_P(RenderTextAnchorTest, TheAnchoredPointOfTheBlockSitsOnTheObject) {
    engine::TextMesh* text = nullptr;
    {
        engine::SceneBuild build(host.scene());
        MakeCamera(true, {0.f, 0.f, -10.f});
        text = &host.scene().CreateObject("Label").AddComponent<engine::TextMesh>();
        text->SetText("WWW");
        text->characterSize = 1.5f;
        text->anchor = GetParam().anchor;
    }
    // The block size scales both the expected centre and the tolerances, so the test does not
    // depend on the font's measurements.
    const Vec2 block = text->blockSize();
    const auto picture = Shoot();
    ASSERT_TRUE(picture);

    // The box of the lit pixels: the glyphs sit inside the block, about its centre.
    Vec2 low(1e9f);
    // The bounds start inverted, so the first lit pixel sets both. If none is lit, low stays above
    // high and the assertion after the loop reports it.
    Vec2 high(-1e9f);
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            // The wide tolerance leaves out the faintest pixels of the soft glyph edges.
            if (!Near(picture->Pixel(x, y), kBackground, 0.2f)) {
                low = glm::min(low, Vec2(x, y));
                high = glm::max(high, Vec2(x, y));
            }
        }
    }
    ASSERT_LE(low.x, high.x) << "the text was drawn";
    const Vec2 centre = (low + high) * 0.5f;
    // For the upper left anchor the centre lies half a block right of the object and half a block
    // below it, hence (0.5, -0.5) with y up.
    const Vec2 expected = OnCanvas(Vec3(GetParam().blockCentre * block, 0.f));
    // The distance between two projected points turns the block into pixels; the absolute value is
    // needed because canvas y runs against world y.
    const Vec2 blockOnCanvas = glm::abs(OnCanvas(Vec3(block, 0.f)) - OnCanvas(Vec3(0.f)));
    // Glyphs do not fill their block evenly, so some slack is allowed, yet less than the half
    // block that separates the tested anchors.
    EXPECT_NEAR(centre.x, expected.x, blockOnCanvas.x * 0.15f);
    EXPECT_NEAR(centre.y, expected.y, blockOnCanvas.y * 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RenderTextAnchorTest,
    ::testing::Values(
        TextAnchorCase{"upper_left", engine::ui::Alignment::UpperLeft, {0.5f, -0.5f}},
        TextAnchorCase{"middle_center", engine::ui::Alignment::MiddleCenter, {0.f, 0.f}},
        TextAnchorCase{"lower_right", engine::ui::Alignment::LowerRight, {-0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

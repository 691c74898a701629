#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;

const Color kFill{0.9f, 0.6f, 0.1f, 1.f};
const Color kOutline{0.1f, 0.1f, 0.1f, 1.f};
const Color kTop{0.2f, 0.4f, 1.f, 1.f};
// Uncovered pixels carry the first shape's colour at zero alpha.
const Color kClear{0.9f, 0.6f, 0.1f, 0.f};

// A 4 x 4 unit box at 100 pixels a side: pixel (x, y) covers units
// (x * 0.04 - 2, 2 - y * 0.04) and onwards.
VectorSprite Art() {
    // The shapes sit in separate quarters of the box, except the last circle, which lies on the
    // polygon's slanted edge to show that later shapes cover earlier ones.
    return VectorSprite({4.f, 4.f}, 100)
        .Circle({-1.f, 1.f}, 0.8f, kFill, kOutline, 0.2f)
        .RoundedRect({1.f, 1.f}, {1.6f, 1.6f}, 0.6f, kFill)
        .RoundedRect({1.f, -1.f}, {1.2f, 1.2f}, 0.f, kFill, Color(0.f), 0.f, 45.f)
        .Polygon({{-1.8f, -1.8f}, {-0.2f, -1.8f}, {-1.8f, -0.2f}}, kFill)
        .Circle({-1.f, -1.f}, 0.15f, kTop);
}

// Pixel of the unit point p.
std::pair<int, int> PixelOf(Vec2 p) {
    // The y axis flips because rows count downwards. Point (-1, 1.7) gives 1 / 0.04 = 25 and 0.3 /
    // 0.04 = 7.5, cut to pixel (25, 7).
    return {static_cast<int>((p.x + 2.f) / 0.04f), static_cast<int>((2.f - p.y) / 0.04f)};
}

struct ShadeCase {
    const char* name;
    Vec2 point;
    Color expected;
};

class VectorSpriteShadeTest : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(VectorSpriteShadeTest, PixelShowsTheShapeUnderIt) {
    const auto& c = GetParam();
    const auto [x, y] = PixelOf(c.point);
    const Color shade = Art().Shade(x, y);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(shade[i], c.expected[i], 0.02f) << "channel " << i;
    }
}

// The points lie close to the borders they test. CircleOutline is 0.7 from the centre, inside the
// band from 0.6 to 0.8. RoundedRectCutCorner is within the square, but 0.78 from the corner's arc
// centre (1.2, 1.2), beyond the radius of 0.6. RotatedRectTip is 0.7 below the centre, past the
// unrotated half side of 0.6 but short of the turned corner at 0.85.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VectorSpriteShadeTest,
    ::testing::Values(ShadeCase{"CircleCentre", {-1.f, 1.f}, kFill},
                      ShadeCase{"CircleOutline", {-1.f, 1.7f}, kOutline},
                      ShadeCase{"OutsideCircle", {-1.f, 1.9f}, kClear},
                      ShadeCase{"RoundedRectCentre", {1.f, 1.f}, kFill},
                      ShadeCase{"RoundedRectCutCorner", {1.75f, 1.75f}, kClear},
                      ShadeCase{"RotatedRectTip", {1.f, -1.7f}, kFill},
                      ShadeCase{"RotatedRectOldCorner", {1.55f, -0.45f}, kClear},
                      ShadeCase{"PolygonInside", {-1.4f, -1.4f}, kFill},
                      ShadeCase{"PolygonOutside", {-0.5f, -0.5f}, kClear},
                      ShadeCase{"LaterShapeOnTop", {-1.f, -1.f}, kTop}),
    [](const auto& info) { return info.param.name; });

TEST(VectorSpriteTest, EdgesAreAntiAliased) {
    // Halfway across the circle's edge the coverage is partial.
    const VectorSprite art = VectorSprite({2.f, 2.f}, 100).Circle({0.f, 0.f}, 0.51f, kFill);
    // Pixels are 0.02 units wide, so the edge at 0.51 falls at 1.51 / 0.02 = 75.5, the middle of
    // pixel 75. The loop looks at five pixels on either side of the edge's neighbourhood and stays
    // 0 if the edge is hard.
    float partial = 0.f;
    for (int x = 70; x < 80; ++x) {
        const float a = art.Shade(x, 50).a;
        if (a > 0.05f && a < 0.95f) {
            partial = a;
        }
    }
    EXPECT_GT(partial, 0.f);
}

TEST(VectorSpriteTest, RasterisedSpriteKeepsSizePivotAndPixels) {
    const VectorSprite art = Art().Pivot({0.5f, 0.f});
    const auto sprite = VectorSprite(Art()).Pivot({0.5f, 0.f}).Rasterise();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), Vec2(4.f, 4.f));
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.f));
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->width(), 100);
    EXPECT_EQ(sprite->texture()->height(), 100);
    // The first two points are covered by shapes. The third, the middle of the box, lies between
    // them and is transparent, so its colour is not compared.
    for (const auto& [x, y] : {PixelOf({-1.f, 1.f}), PixelOf({-1.f, -1.f}), PixelOf({0.f, 0.f})}) {
        const Color expected = art.Shade(x, y);
        const Color actual = sprite->texture()->Pixel(x, y);
        EXPECT_NEAR(actual.a, expected.a, 0.01f);
        if (expected.a > 0.f) {
            EXPECT_NEAR(actual.r, expected.r, 0.01f);
            EXPECT_NEAR(actual.b, expected.b, 0.01f);
        }
    }
}

struct DrawCase {
    const char* name;
    // Builds the recipe inside the test body, so a case holds just the way to make it.
    std::function<VectorSprite()> art;
};

class VectorSpriteDrawTest : public ::testing::TestWithParam<DrawCase> {};

// The row-by-row drawing skips pixels far from edges; every pixel must still be what Shade
// gives for it, byte for byte.
TEST_P(VectorSpriteDrawTest, EveryPixelIsItsShade) {
    const VectorSprite art = GetParam().art();
    const int w = art.pixelWidth();
    const int h = art.pixelHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    // The second argument is the length of a row in bytes, here with no padding between rows.
    art.Draw(pixels.data(), w * 4);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = glm::clamp(art.Shade(x, y), Color(0.f), Color(1.f));
            for (int i = 0; i < 4; ++i) {
                // Adding 0.5 rounds to the nearest byte: an alpha of 0.5 gives 127.5 + 0.5 = 128.
                // Draw must round the same way, as the comparison has no tolerance.
                const auto expected = static_cast<uint8_t>(c[i] * 255.f + 0.5f);
                wrong += pixels[static_cast<size_t>((y * w + x) * 4 + i)] != expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, VectorSpriteDrawTest,
    ::testing::Values(
        DrawCase{"EveryShapeKind", [] { return Art(); }},
        DrawCase{"TranslucentOverlaps",
                 [] {
                     return VectorSprite({3.f, 2.f}, 90)
                         .RoundedRect({0.f, 0.f}, {2.8f, 1.8f}, 0.5f, {0.2f, 0.3f, 0.9f, 0.5f},
                                      {1.f, 1.f, 1.f, 0.7f}, 0.15f, 20.f)
                         .Circle({0.5f, 0.2f}, 0.7f, {1.f, 0.f, 0.f, 0.4f})
                         .Polygon({{-1.4f, -0.9f}, {0.f, 0.9f}, {1.4f, -0.9f}, {0.f, -0.2f}},
                                  {0.f, 1.f, 0.f, 0.6f}, {0.f, 0.f, 0.f, 1.f}, 0.05f);
                 }},
        DrawCase{"ShapesPastTheEdges",
                 [] {
                     return VectorSprite({1.f, 1.f}, 37)
                         .Circle({0.6f, 0.6f}, 0.5f, kFill, kOutline, 0.3f)
                         .RoundedRect({-0.5f, 0.f}, {0.4f, 3.f}, 0.1f, kTop);
                 }},
        DrawCase{"ThinOutlineOnly",
                 [] {
                     return VectorSprite({2.f, 2.f}, 64)
                         .Circle({0.f, 0.f}, 0.8f, Color(0.f), kOutline, 0.02f);
                 }},
        // Large enough for its rows to be drawn in bands, with shapes across the bands' seams.
        DrawCase{"DrawnInBands",
                 [] {
                     return VectorSprite({2.f, 2.f}, 360)
                         .Circle({0.f, 0.f}, 0.9f, kFill, kOutline, 0.1f)
                         .RoundedRect({0.f, -0.3f}, {1.6f, 0.9f}, 0.2f, {0.2f, 0.3f, 0.9f, 0.5f});
                 }}),
    [](const auto& info) { return info.param.name; });

TEST(VectorSpriteTest, WideBoxGetsProportionalPixels) {
    // The 4-unit width gets 128 pixels, which is 32 per unit, so the 1-unit height gets 32.
    const VectorSprite wide({4.f, 1.f}, 128);
    EXPECT_EQ(wide.pixelWidth(), 128);
    EXPECT_EQ(wide.pixelHeight(), 32);
}

// One recipe drawn at several sizes, and stretched, gets a picture of each size, each pixel as
// the art at that size shades it; its own size gives its own texture, a size between pixels the
// picture of the size a rectangle that large is drawn at (truncated), and past the sizes a
// sprite keeps, the texture is drawn scaled.
TEST(VectorSpriteTest, SpriteIsRasterisedAtTheSizeItIsDrawn) {
    const VectorSprite wide =
        VectorSprite({2.f, 1.f}, 40)
            .Circle({-0.4f, 0.f}, 0.45f, Color(1.f, 0.5f, 0.f, 1.f))
            .RoundedRect({0.5f, 0.f}, {0.8f, 0.6f}, 0.1f, Color(0.f, 0.f, 1.f, 1.f));
    const auto sprite = wide.Rasterise();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->TextureFor({40.f, 20.f}), sprite->texture().get());
    EXPECT_EQ(sprite->TextureFor({39.9996f, 20.5f}), sprite->texture().get())
        << "a size a rounding short of its own, or half a pixel over, is drawn as its own";
    const std::pair<Vec2, glm::ivec2> sizes[] = {{{96.f, 48.f}, {96, 48}},
                                                 {{24.f, 12.f}, {24, 12}},
                                                 {{60.f, 60.f}, {60, 60}},
                                                 {{68.75f, 34.6f}, {68, 34}}};
    for (const auto& [drawn, pixels] : sizes) {
        const int width = pixels.x;
        const int height = pixels.y;
        engine::Texture* sized = sprite->TextureFor(drawn);
        ASSERT_TRUE(sized);
        EXPECT_EQ(sized->width(), width);
        EXPECT_EQ(sized->height(), height);
        const VectorSprite art = wide.AtPixels(width, height);
        for (int y = 0; y < height; y += 3) {
            for (int x = 0; x < width; x += 3) {
                const Color expected = art.Shade(x, y);
                const Color actual = sized->Pixel(x, y);
                ASSERT_NEAR(actual.a, expected.a, 0.01f) << x << "," << y;
                if (expected.a > 0.5f) {
                    ASSERT_NEAR(actual.r, expected.r, 0.01f) << x << "," << y;
                    ASSERT_NEAR(actual.b, expected.b, 0.01f) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(sprite->TextureFor(drawn), sized) << "the same size again is the same picture";
    }
    // Stretched to a square, the circle's left edge moves with the box: the middle of the
    // left half is inside it in both.
    EXPECT_GT(sprite->TextureFor({60.f, 60.f})->Pixel(18, 30).a, 0.9f);
    EXPECT_EQ(sprite->TextureFor({80.f, 40.f}), sprite->texture().get())
        << "past the sizes kept, the texture is drawn scaled";
}

}  // namespace

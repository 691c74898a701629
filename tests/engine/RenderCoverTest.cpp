// A software frame leaves out what a later opaque rectangle, triangle, quad of two triangles or
// convex fan of thin triangles covers: a picture wholly under an opaque one is not drawn, one under
// a translucent, see-through or glowing one is, one partly covered is drawn where it shows; and the
// frame comes out the same to the last bit as one that draws everything.
#include "engine/Host.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GeometryQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace {

using engine::Color;
using Rect = engine::DrawContext::Rect;

enum class Look {
    Fill,        // an untextured rectangle
    Opaque,      // a picture at full alpha throughout
    SeeThrough,  // a picture at half alpha throughout
    Rounded,     // vector art with rounded corners: opaque inside, soft at the corners
    Glow,        // an opaque picture whose light is added
    Triangle,    // the rectangle's upper-left half, untextured
    Gradient,    // the rectangle as two untextured triangles, shaded from top to bottom
    Fan,         // the rectangle as a fan of thin untextured triangles from its top-left corner
};

struct Layer {
    Rect rect;
    Look look = Look::Opaque;
    float alpha = 1.f;
};

struct CoverCase {
    const char* name;
    Layer under;
    Layer over;
    // The pixels drawn of both, once what the upper one covers is left out.
    double drawn = 0.;
};

std::ostream& operator<<(std::ostream& out, const CoverCase& c) {
    return out << c.name;
}

// Vector art filling its box in one colour, rounded at the corners by `corner` (of 2 units).
std::shared_ptr<engine::Texture> Art(const Color& color, float corner = 0.f) {
    return engine::VectorSprite({2.f, 2.f}, 200)
        .RoundedRect({0.f, 0.f}, {2.f, 2.f}, corner, color)
        .Rasterise()
        ->texture();
}

std::shared_ptr<engine::Texture> PictureOf(Look look) {
    switch (look) {
        case Look::Fill:
        case Look::Triangle:
        case Look::Gradient:
        case Look::Fan:
            return nullptr;
        case Look::Opaque:
            return Art(Color(0.2f, 0.8f, 0.4f, 1.f));
        case Look::SeeThrough:
            return Art(Color(0.2f, 0.8f, 0.4f, 0.5f));
        case Look::Rounded:
            return Art(Color(0.9f, 0.3f, 0.2f, 1.f), 0.4f);
        case Look::Glow: {
            auto glow = Art(Color(1.f, 0.9f, 0.5f, 1.f));
            glow->SetBlend(engine::Texture::Blend::Additive);
            return glow;
        }
    }
    return nullptr;
}

class RenderCoverTest : public ::testing::TestWithParam<CoverCase> {
protected:
    RenderCoverTest() : render(engine::RenderSystem::Of(host)) {}

    void Draw(engine::DrawContext& draw, const Layer& layer,
              const std::shared_ptr<engine::Texture>& picture) {
        const Color tint(0.8f, 0.6f, 1.f, layer.alpha);
        const Rect& r = layer.rect;
        if (layer.look == Look::Triangle) {
            const engine::DrawContext::Vertex corners[3] = {
                {{r.x, r.y}, tint}, {{r.x + r.w, r.y}, tint}, {{r.x, r.y + r.h}, tint}};
            draw.DrawTriangles(corners);
        } else if (layer.look == Look::Gradient) {
            // Not one colour, so not a rectangle: two triangles that tile it.
            const Color below(0.3f, 0.2f, 0.6f, layer.alpha);
            const engine::DrawContext::Vertex corners[6] = {{{r.x, r.y}, tint},
                                                            {{r.x + r.w, r.y}, tint},
                                                            {{r.x + r.w, r.y + r.h}, below},
                                                            {{r.x, r.y}, tint},
                                                            {{r.x + r.w, r.y + r.h}, below},
                                                            {{r.x, r.y + r.h}, below}};
            draw.DrawTriangles(corners);
        } else if (layer.look == Look::Fan) {
            DrawFan(draw, r, tint);
        } else if (picture) {
            draw.DrawTexture(*picture, r, tint);
        } else {
            draw.FillRect(r, tint);
        }
    }

    // As a face the view's edges cut is drawn: each triangle from the first corner to the next
    // two of the corners around the rectangle, a third of its side apart on the far sides.
    static void DrawFan(engine::DrawContext& draw, const Rect& r, const Color& tint) {
        const engine::Vec2 around[7] = {
            {r.x + r.w, r.y},       {r.x + r.w, r.y + r.h / 3},     {r.x + r.w, r.y + r.h * 2 / 3},
            {r.x + r.w, r.y + r.h}, {r.x + r.w * 2 / 3, r.y + r.h}, {r.x + r.w / 3, r.y + r.h},
            {r.x, r.y + r.h}};
        for (int i = 0; i + 1 < 7; ++i) {
            const engine::DrawContext::Vertex corners[3] = {
                {{r.x, r.y}, tint}, {around[i], tint}, {around[i + 1], tint}};
            draw.DrawTriangles(corners);
        }
    }

    // The frame as written to a picture, read back, and the pixels drawn for it.
    std::shared_ptr<engine::Texture> Frame(bool skipCovered, double& drawn) {
        engine::RenderTarget* target = render.RenderFrame();
        EXPECT_TRUE(target);
        if (!target) {
            return nullptr;
        }
        target->queue().SetSkipCovered(skipCovered);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->name()) + (skipCovered ? "_skipping" : "_whole");
        std::replace(name.begin(), name.end(), '/', '_');
        const auto file = std::filesystem::path(testing::TempDir()) / (name + ".png");
        EXPECT_TRUE(render.Screenshot(file));
        drawn = target->queue().lastFill().drawn;
        return engine::Texture::Load(file);
    }

    static bool Same(const engine::Texture& a, const engine::Texture& b) {
        if (a.width() != b.width() || a.height() != b.height()) {
            return false;
        }
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.Pixel(x, y) != b.Pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    engine::Host host;
    engine::RenderSystem& render;
};

TEST_P(RenderCoverTest, LeavesOutOnlyWhatIsCovered) {
    const CoverCase& c = GetParam();
    const auto under = PictureOf(c.under.look);
    const auto over = PictureOf(c.over.look);
    render.AddOverlay([&](engine::DrawContext& draw) {
        Draw(draw, c.under, under);
        Draw(draw, c.over, over);
    });
    double drawn = 0.;
    double drawnWhole = 0.;
    const auto skipping = Frame(true, drawn);
    const auto whole = Frame(false, drawnWhole);
    ASSERT_TRUE(skipping && whole);
    EXPECT_TRUE(Same(*skipping, *whole)) << "the picture changed";
    EXPECT_DOUBLE_EQ(drawn, c.drawn);
    const auto area = [](const Layer& l) {
        return static_cast<double>(l.rect.w) * l.rect.h * (l.look == Look::Triangle ? 0.5 : 1.);
    };
    EXPECT_DOUBLE_EQ(drawnWhole, area(c.under) + area(c.over));
}

constexpr Rect kSmall{100.f, 100.f, 100.f, 100.f};
constexpr Rect kLarge{80.f, 80.f, 200.f, 200.f};
// A band over kSmall, as wide as a picture.
constexpr Rect kBand{0.f, 80.f, 600.f, 200.f};
// Covers the right half of kSmall.
constexpr Rect kRightHalf{150.f, 50.f, 200.f, 200.f};

INSTANTIATE_TEST_SUITE_P(
    Layers, RenderCoverTest,
    ::testing::Values(
        CoverCase{"UnderAnOpaquePicture", {kSmall, Look::Opaque}, {kLarge, Look::Opaque}, 40000.},
        CoverCase{"UnderAnOpaqueFill", {kSmall, Look::Opaque}, {kLarge, Look::Fill}, 40000.},
        CoverCase{"FillUnderAPicture", {kSmall, Look::Fill}, {kLarge, Look::Opaque}, 40000.},
        CoverCase{"UnderRoundedArt", {kSmall, Look::Opaque}, {kLarge, Look::Rounded}, 40000.},
        CoverCase{"UnderAStretchedPicture",
                  {kSmall, Look::Opaque},
                  {{60.f, 60.f, 300.f, 300.f}, Look::Opaque},
                  90000.},
        CoverCase{
            "UnderATranslucentTint", {kSmall, Look::Opaque}, {kLarge, Look::Opaque, 0.5f}, 50000.},
        CoverCase{
            "UnderASeeThroughPicture", {kSmall, Look::Opaque}, {kLarge, Look::SeeThrough}, 50000.},
        CoverCase{"UnderAGlow", {kSmall, Look::Opaque}, {kLarge, Look::Glow}, 50000.},
        CoverCase{"PartlyCovered", {kSmall, Look::Opaque}, {kRightHalf, Look::Fill}, 45000.},
        CoverCase{"UnderAnOpaqueTriangle",
                  {kSmall, Look::Opaque},
                  {{0.f, 0.f, 600.f, 600.f}, Look::Triangle},
                  180000.},
        CoverCase{"BesideAnOpaqueTriangle",
                  {{450.f, 450.f, 100.f, 100.f}, Look::Opaque},
                  {{0.f, 0.f, 600.f, 600.f}, Look::Triangle},
                  190000.},
        // The quad's diagonal crosses the picture: neither triangle covers it alone. (The upper
        // triangle counts its area less the part of its box the lower one covers.)
        CoverCase{"UnderAnOpaqueQuadOfTwoTriangles",
                  {kSmall, Look::Opaque},
                  {kBand, Look::Gradient},
                  104950.},
        CoverCase{"UnderATranslucentQuadOfTwoTriangles",
                  {kSmall, Look::Opaque},
                  {kBand, Look::Gradient, 0.5f},
                  130000.},
        // No triangle of the fan, nor two side by side, covers the picture alone. (The picture
        // is left out whole; the triangles count their areas less the parts of their boxes
        // the ones after them cover.)
        CoverCase{
            "UnderAnOpaqueFan", {kSmall, Look::Opaque}, {kBand, Look::Fan}, 111639.58865914788},
        CoverCase{
            "UnderATranslucentFan", {kSmall, Look::Opaque}, {kBand, Look::Fan, 0.5f}, 130000.},
        CoverCase{"UnderATranslucentTriangle",
                  {kSmall, Look::Opaque},
                  {{0.f, 0.f, 600.f, 600.f}, Look::Triangle, 0.5f},
                  190000.}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Draws small widget trees, saves the frame as a PNG and checks pixels of the picture read back.
 * Each test finishes its widgets under the fixture's canvas before calling Shoot, which steps the
 * host and takes the screenshot. Screen units are read as pixels, counted from the upper-left
 * corner. Shapes are checked at chosen points, and glyphs mostly by counting pixels of a colour.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};

// Each channel, alpha included, must differ by less than 0.05: 12 of 255 levels still pass, 13 do
// not.
bool Near(const Color& a, const Color& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Color(0.05f)));
}

class UiDrawTest : public ::testing::Test {
protected:
    // Must be declared first, because the references below and MakeCanvas use it while the fixture
    // is being built.
    engine::Host host;
    engine::RenderSystem& render = engine::RenderSystem::Of(host);
    engine::ui::UISystem& ui = engine::ui::UISystem::Of(host);
    engine::GameObject& canvas = MakeCanvas();

    engine::GameObject& MakeCanvas() {
        engine::GameObject& object = host.scene().CreateObject("Canvas");
        object.AddComponent<engine::ui::Canvas>();
        return object;
    }

    // A widget whose upper-left corner is `topLeft` in screen units (y down).
    RectTransform& Widget(engine::GameObject& parent, Vec2 topLeft, Vec2 size) {
        RectTransform& rect =
            host.scene().CreateObject("Widget", &parent).AddComponent<RectTransform>();
        // Anchors and pivot all sit at the upper-left corner, where y is 1 because rects count
        // upwards. The position is then the offset between the two upper-left corners, and
        // sizeDelta is the full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.f, 1.f};
        rect.sizeDelta = size;
        // Flips y: a top left of {20, 30} becomes {20, -30}, which is 30 units below the parent's
        // top.
        rect.SetAnchoredPosition({topLeft.x, -topLeft.y});
        return rect;
    }

    engine::ui::Image& Painted(RectTransform& rect, const Color& color) {
        auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
        image.SetColor(color);
        return image;
    }

    std::shared_ptr<engine::Texture> Shoot() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so tests sharing the temporary folder do not overwrite
        // each other's picture.
        const auto file = std::filesystem::path(testing::TempDir()) /
                          (std::string("ui_") + test->name() + ".png");
        host.Step();
        EXPECT_TRUE(render.Screenshot(file));
        auto picture = engine::Texture::Load(file);
        // Does not end the test, so a null picture can be returned; callers assert on it before
        // reading pixels.
        EXPECT_TRUE(picture);
        return picture;
    }
};

TEST_F(UiDrawTest, ImagesLandWhereTheirRectsAreWithTheirFill) {
    Painted(Widget(canvas, {20.f, 30.f}, {100.f, 60.f}), kRed);
    Painted(Widget(canvas, {300.f, 1000.f}, {200.f, 40.f}), kGreen).fillAmount = 0.25f;
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // The red rect covers x 20 to 120 and y 30 to 90. Two points lie 5 units inside opposite
    // corners, the next two 5 units beyond the right and bottom edges.
    EXPECT_TRUE(Near(picture->Pixel(25, 35), kRed));
    EXPECT_TRUE(Near(picture->Pixel(115, 85), kRed));
    EXPECT_FALSE(Near(picture->Pixel(125, 35), kRed));
    EXPECT_FALSE(Near(picture->Pixel(25, 95), kRed));
    // A quarter of the bar: 50 of its 200 units.
    EXPECT_TRUE(Near(picture->Pixel(340, 1020), kGreen));
    // The filled part ends at x 350, so the two points lie 10 units either side of its edge.
    EXPECT_FALSE(Near(picture->Pixel(360, 1020), kGreen));
}

TEST_F(UiDrawTest, SpriteIsTintedAndLaterSiblingsDrawOnTop) {
    RectTransform& back = Widget(canvas, {100.f, 100.f}, {200.f, 200.f});
    auto& sprite = Painted(back, kGreen);
    // The sprite is white, so the green seen below can come only from the image's tint.
    sprite.sprite = engine::VectorSprite({1.f, 1.f}, 16)
                        .RoundedRect({0.f, 0.f}, {1.f, 1.f}, 0.f, Color(1.f))
                        .Rasterise();
    // Covers 150 to 200 both ways, so (175, 175) lies in both widgets and (120, 120) in the green
    // one alone.
    Painted(Widget(canvas, {150.f, 150.f}, {50.f, 50.f}), kRed);
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->Pixel(120, 120), kGreen));
    EXPECT_TRUE(Near(picture->Pixel(175, 175), kRed));
}

TEST_F(UiDrawTest, ScrollViewClipsItsContent) {
    RectTransform& viewport = Widget(canvas, {100.f, 400.f}, {300.f, 100.f});
    viewport.gameObject().AddComponent<engine::ui::ScrollView>();
    // The content reaches from y 350 to 650 while the viewport shows 400 to 500. The points at 390
    // and 520 are therefore inside the content, and red there would mean it was not clipped.
    Painted(Widget(viewport.gameObject(), {0.f, -50.f}, {300.f, 300.f}), kRed);
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->Pixel(200, 450), kRed));
    EXPECT_FALSE(Near(picture->Pixel(200, 390), kRed));
    EXPECT_FALSE(Near(picture->Pixel(200, 520), kRed));
}

TEST_F(UiDrawTest, TextDrawsInsideItsRectByAlignment) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    auto& text =
        Widget(canvas, {0.f, 600.f}, {720.f, 100.f}).gameObject().AddComponent<engine::ui::Text>();
    text.SetText("SCORE 12");
    text.SetFontSize(60);
    text.alignment = engine::ui::Alignment::MiddleRight;
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    int right = 0;
    int left = 0;
    for (int y = 600; y < 700; ++y) {
        for (int x = 0; x < 720; ++x) {
            // Counts only nearly full white, so the softer edge pixels of glyphs are left out.
            if (Near(picture->Pixel(x, y), Color(1.f))) {
                (x < 360 ? left : right) += 1;
            }
        }
    }
    // The rect is split at its middle, x 360: text aligned right must leave the left half empty.
    // The lower bound also rules out text that was not drawn.
    EXPECT_GT(right, 300);
    EXPECT_EQ(left, 0);
    for (int x = 0; x < 720; ++x) {
        EXPECT_FALSE(Near(picture->Pixel(x, 590), Color(1.f)));
        EXPECT_FALSE(Near(picture->Pixel(x, 710), Color(1.f)));
    }
}

TEST_F(UiDrawTest, TextShrinksToFitItsRectWhenAsked) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // The same long line twice, in rects from x 200 to 500: as it is at y 300, fitted at y 600.
    for (const bool shrink : {false, true}) {
        auto& text = Widget(canvas, {200.f, shrink ? 600.f : 300.f}, {300.f, 60.f})
                         .gameObject()
                         .AddComponent<engine::ui::Text>();
        // With wrapping off the text stays on one line, so the copy that is not shrunk has to run
        // past its rect.
        text.SetWrap(false);
        text.SetText("Hop between floating islands and never look down.");
        text.SetFontSize(30);
        text.alignment = engine::ui::Alignment::MiddleLeft;
        text.shrinkToFit = shrink;
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    // White pixels of a row's band left of, inside and right of its rect.
    const auto columns = [&](int top) {
        std::array<int, 3> counts{};
        // Takes in 10 rows above and below the 60 unit rect: 290 to 369 for the first text and 590
        // to 669 for the second, so neither count includes the other.
        for (int y = top - 10; y < top + 70; ++y) {
            for (int x = 0; x < 720; ++x) {
                if (Near(picture->Pixel(x, y), Color(1.f))) {
                    ++counts[x < 200 ? 0 : x < 500 ? 1 : 2];
                }
            }
        }
        return counts;
    };
    EXPECT_GT(columns(300)[2], 0) << "the line is wider than its rect";
    const std::array<int, 3> fitted = columns(600);
    EXPECT_EQ(fitted[0], 0);
    // Without this, text shrunk to nothing would pass the two zero checks.
    EXPECT_GT(fitted[1], 200);
    EXPECT_EQ(fitted[2], 0);
}

TEST_F(UiDrawTest, TextOutlineRimsWhiteGlyphsSoThatTheyReadOverWhite) {
    if (!engine::Font::Path()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    const Color ink{0.1f, 0.1f, 0.2f, 1.f};
    // The same white word on a white panel, at y 200 without a rim and at y 600 with one.
    for (const float width : {0.f, 3.f}) {
        RectTransform& panel = Widget(canvas, {0.f, width > 0.f ? 600.f : 200.f}, {720.f, 120.f});
        Painted(panel, Color(1.f));
        // A child of the panel at its upper-left corner, so the glyphs are drawn over the white.
        auto& text = Widget(panel.gameObject(), {0.f, 0.f}, {720.f, 120.f})
                         .gameObject()
                         .AddComponent<engine::ui::Text>();
        // No text colour is set: the test relies on white being the default.
        text.SetText("JUMPS");
        text.SetFontSize(60);
        text.outlineColor = ink;
        text.outlineWidth = width;
    }
    const auto picture = Shoot();
    ASSERT_TRUE(picture);
    const auto inked = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 120; ++y) {
            for (int x = 0; x < 720; ++x) {
                count += Near(picture->Pixel(x, y), ink) ? 1 : 0;
            }
        }
        return count;
    };
    // White glyphs blend into the white panel even at their soft edges, so any ink in the lower
    // word must come from its rim.
    EXPECT_EQ(inked(200), 0);
    EXPECT_GT(inked(600), 300);
}

}  // namespace

/*
 * Draws the bird, car, bush, window, hill and flag pictures from vector shapes in code, so none of
 * them is loaded from an image file here. Each builder describes one picture as a VectorSprite,
 * and RegisterPoleArt passes the results to Add, which rasterises them and stores them as sprites
 * under the path constants. The builders share no state, so the order of registration between them
 * does not matter, but the order of shapes inside each one does.
 */
#include "scene/PoleArt.h"

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/Palette.h"

namespace scene::pole_sprites {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace palette = scene::palette;

constexpr Color kOutline = palette::Hex(0x2B3160);
constexpr Color kTyre = palette::Hex(0x2B3160);
constexpr Color kGlass = palette::Hex(0xCFE9FF);

void Add(engine::Resources& resources, const char* path, const VectorSprite& art) {
    resources.Add<engine::Sprite>(path, art.Rasterise());
}

// A round chick facing right: body, wing, eye and beak.
VectorSprite Bird() {
    // Later shapes cover earlier ones: the pupil has to follow the eye white, and the wing and
    // cheek have to follow the body.
    return VectorSprite({1.f, 1.f}, 128)
        .Circle({0.f, 0.f}, 0.42f, palette::kSun, kOutline, 0.05f)
        .Circle({-0.08f, -0.12f}, 0.22f, palette::kGoldLight)
        .RoundedRect({-0.14f, 0.02f}, {0.36f, 0.2f}, 0.1f, palette::kGold, kOutline, 0.04f, -20.f)
        .Circle({0.17f, 0.14f}, 0.12f, palette::kEyeWhite, kOutline, 0.03f)
        .Circle({0.2f, 0.14f}, 0.05f, palette::kPupil)
        .Polygon({{0.3f, 0.0f}, {0.52f, -0.06f}, {0.3f, -0.14f}}, palette::kBeak,
                 palette::kBeakDark, 0.03f)
        .Circle({0.1f, -0.04f}, 0.06f, palette::kCheek);
}

// A parked car seen from the side.
VectorSprite Car(const Color& body, const Color& dark) {
    // The wheels come after the body so that they overlap its lower edge. Their centres at -0.3
    // with radius 0.2 put the tyres at -0.5, the bottom of the one-unit-high picture.
    return VectorSprite({2.4f, 1.f}, 128)
        .RoundedRect({0.f, -0.05f}, {2.3f, 0.5f}, 0.18f, body, dark, 0.05f)
        .RoundedRect({-0.1f, 0.28f}, {1.3f, 0.42f}, 0.16f, body, dark, 0.05f)
        .RoundedRect({-0.42f, 0.28f}, {0.5f, 0.28f}, 0.07f, kGlass)
        .RoundedRect({0.22f, 0.28f}, {0.5f, 0.28f}, 0.07f, kGlass)
        .Circle({-0.7f, -0.3f}, 0.2f, kTyre)
        .Circle({0.7f, -0.3f}, 0.2f, kTyre)
        .Circle({-0.7f, -0.3f}, 0.08f, palette::kGrey)
        .Circle({0.7f, -0.3f}, 0.08f, palette::kGrey);
}

VectorSprite Bush() {
    // The middle circle is drawn after the side ones, hiding their inner outlines so the three
    // read as one clump.
    return VectorSprite({1.6f, 1.f}, 96)
        .Circle({-0.42f, -0.12f}, 0.34f, palette::kGreen, palette::kGreenDark, 0.05f)
        .Circle({0.4f, -0.12f}, 0.36f, palette::kGreen, palette::kGreenDark, 0.05f)
        .Circle({0.f, 0.06f}, 0.42f, palette::kGreen, palette::kGreenDark, 0.05f)
        .Circle({-0.1f, 0.2f}, 0.12f, palette::kGreenLight);
}

// A grid of window panes on a clear wall; the building's colour shows between them.
VectorSprite Windows() {
    VectorSprite art({1.f, 2.f}, 96);
    constexpr Color kPane = palette::Hex(0xFFFFFF, 0.55f);
    // Rows step down from 0.8 by 0.32. Float rounding leaves the sixth value just above -0.8, so
    // six rows are drawn, symmetric about the middle; changing the start, step or bound can drop
    // the last one.
    for (float y = 0.8f; y > -0.8f; y -= 0.32f) {
        for (float x : {-0.25f, 0.25f}) {
            art.RoundedRect({x, y}, {0.3f, 0.2f}, 0.04f, kPane);
        }
    }
    return art;
}

// Far hills for the backdrop: soft mounds along the bottom of a wide strip.
VectorSprite Hills() {
    // The centres lie below the strip's lower edge at -0.5, so just the caps show: the first peaks
    // at -0.9 + 1.1 = 0.2.
    return VectorSprite({4.f, 1.f}, 160)
        .Circle({-1.3f, -0.9f}, 1.1f, palette::kWhite)
        .Circle({0.2f, -1.1f}, 1.25f, palette::kWhite)
        .Circle({1.6f, -0.95f}, 1.05f, palette::kWhite);
}

// A checkered finish pennant on a short mast.
VectorSprite Flag() {
    VectorSprite art({1.f, 1.8f}, 96);
    // With the pivot at the bottom centre, heights count up from the foot: the mast, centred at
    // 0.85 and 1.7 tall, starts at 0.
    art.Pivot({0.5f, 0.f});
    art.RoundedRect({-0.35f, 0.85f}, {0.08f, 1.7f}, 0.04f, palette::kWhite, kOutline, 0.02f);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Odd sums take the dark ink, so neighbours differ: row 0 runs white, ink, white and
            // row 1 the reverse. The step equals the square's size, so the squares touch.
            const Color& square = (row + column) % 2 ? palette::kInk : palette::kWhite;
            art.RoundedRect({-0.16f + 0.22f * float(column), 1.5f - 0.22f * float(row)},
                            Vec2(0.22f), 0.f, square);
        }
    }
    return art;
}

}  // namespace

void RegisterPoleArt(engine::Resources& resources) {
    Add(resources, kBird, Bird());
    Add(resources, kCarRed, Car(palette::kRed, palette::kRedDark));
    Add(resources, kCarBlue, Car(palette::kBlue, palette::kBlueDark));
    Add(resources, kCarYellow, Car(palette::kSun, palette::kGoldDark));
    Add(resources, kBush, Bush());
    Add(resources, kWindows, Windows());
    Add(resources, kHills, Hills());
    Add(resources, kFlag, Flag());
}

}  // namespace scene::pole_sprites

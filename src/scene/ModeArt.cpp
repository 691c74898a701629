#include "scene/ModeArt.h"

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/Palette.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace scene::mode_sprites {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace pal = scene::palette;

// Texture pixels per world unit of the large backdrop pieces and of the small street props.
constexpr float kBackdropSharpness = 2.f;
constexpr float kPropSharpness = 6.f;

VectorSprite Sheet(Vec2 size, float sharpness, Vec2 pivot = {0.5f, 0.5f}) {
    VectorSprite sheet(size, int(std::max(size.x, size.y) * sharpness));
    sheet.Pivot(pivot);
    return sheet;
}

// Sprites standing on the ground have their pivot at the bottom middle; shapes are then drawn
// with y from 0 (ground) up, centred on x 0.
constexpr Vec2 kStanding{0.5f, 0.f};

Vec2 Grounded(Vec2 size, Vec2 point) {
    return {point.x, point.y - size.y * 0.5f};
}

void Add(engine::Resources& resources, const char* path, const VectorSprite& art) {
    resources.Add<engine::Sprite>(path, art.Rasterise());
}

// A puff of cloud: three round tops over a flat base, `width` across, base centred on `c`.
void Puff(VectorSprite& s, Vec2 c, float width, const Color& color) {
    const float r = width * 0.22f;
    s.Circle(c + Vec2(-width * 0.26f, r * 0.9f), r, color);
    s.Circle(c + Vec2(width * 0.02f, r * 1.35f), r * 1.3f, color);
    s.Circle(c + Vec2(width * 0.28f, r * 0.8f), r * 0.95f, color);
    s.RoundedRect(c + Vec2(0.f, r * 0.5f), {width, r}, r * 0.5f, color);
}

// Level mode ---------------------------------------------------------------------------------

// A tall round tree with a nest on top, drawn from its foot up; the nest's rim is
// kTreeNestHeight above the foot.
VectorSprite LandingTree() {
    const Vec2 size{130.f, kTreeNestHeight + 6.f};
    VectorSprite s = Sheet(size, kBackdropSharpness * 2.f, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    constexpr Color kBark = pal::Hex(0x8A5A3C);
    constexpr Color kBarkDark = pal::Hex(0x5E3A24);
    constexpr Color kLeafDark = pal::Hex(0x2E9E45);
    constexpr Color kLeaf = pal::Hex(0x5BD16B);
    constexpr Color kLeafLight = pal::Hex(0x9CF2A6);
    const float crown = kTreeNestHeight - 26.f;
    s.Polygon({at(-9.f, 0.f), at(9.f, 0.f), at(6.f, crown), at(-6.f, crown)}, kBark, kBarkDark,
              1.5f);
    s.RoundedRect(at(-12.f, crown - 22.f), {24.f, 5.f}, 2.5f, kBark, Color(0.f), 0.f, 35.f);
    s.RoundedRect(at(12.f, crown - 16.f), {24.f, 5.f}, 2.5f, kBark, Color(0.f), 0.f, -35.f);
    const std::array<Vec2, 6> puffs{Vec2(-38.f, crown - 4.f),  Vec2(-16.f, crown + 8.f),
                                    Vec2(16.f, crown + 8.f),   Vec2(38.f, crown - 4.f),
                                    Vec2(-18.f, crown - 14.f), Vec2(18.f, crown - 14.f)};
    for (const Vec2& c : puffs) {
        s.Circle(at(c.x, c.y - 2.5f), 21.f, kLeafDark);
    }
    for (const Vec2& c : puffs) {
        s.Circle(at(c.x, c.y), 19.f, kLeaf);
    }
    s.Circle(at(-22.f, crown + 14.f), 6.f, kLeafLight);
    s.Circle(at(28.f, crown + 2.f), 4.5f, kLeafLight);
    // The nest.
    s.RoundedRect(at(0.f, kTreeNestHeight - 4.f), {36.f, 10.f}, 5.f, kBark, kBarkDark, 1.5f);
    s.RoundedRect(at(0.f, kTreeNestHeight - 1.f), {26.f, 2.5f}, 1.2f, kBarkDark);
    return s;
}

// A four-pointed spark, white so the firework's colour tints it.
VectorSprite FireworkSpark() {
    VectorSprite s = Sheet({8.f, 8.f}, 8.f);
    s.Polygon({{0.f, 4.f},
               {0.9f, 0.9f},
               {4.f, 0.f},
               {0.9f, -0.9f},
               {0.f, -4.f},
               {-0.9f, -0.9f},
               {-4.f, 0.f},
               {-0.9f, 0.9f}},
              pal::kWhite);
    s.Circle({0.f, 0.f}, 1.4f, pal::kWhite);
    return s;
}

// Perspective street -------------------------------------------------------------------------

// A long band of puffs with gaps of sky between them, seen from behind the character.
VectorSprite CloudSheet() {
    const Vec2 size{600.f, 110.f};
    VectorSprite s = Sheet(size, kBackdropSharpness);
    struct P {
        float x, y, width;
    };
    constexpr std::array<P, 7> kPuffs{{{-250.f, -20.f, 90.f},
                                       {-150.f, 5.f, 120.f},
                                       {-40.f, -30.f, 80.f},
                                       {50.f, 10.f, 110.f},
                                       {150.f, -25.f, 95.f},
                                       {235.f, 0.f, 100.f},
                                       {-90.f, 30.f, 60.f}}};
    for (const P& p : kPuffs) {
        Puff(s, {p.x, p.y}, p.width, pal::kWhite);
    }
    return s;
}

// The face of a house as the texture of a box: a white wall (the house material tints it)
// with two rows of windows and a roof band.
VectorSprite HouseFront() {
    VectorSprite s = Sheet({64.f, 64.f}, 2.f);
    constexpr Color kPane = pal::Hex(0xB7C6E8);
    constexpr Color kFrame = pal::Hex(0xE6ECF8);
    s.RoundedRect({0.f, 0.f}, {64.f, 64.f}, 0.f, pal::kWhite);
    s.RoundedRect({0.f, 29.f}, {64.f, 6.f}, 0.f, pal::Hex(0xD5DCEB));
    for (float y : {12.f, -12.f}) {
        for (float x : {-16.f, 16.f}) {
            s.RoundedRect({x, y}, {18.f, 14.f}, 2.f, kPane, kFrame, 2.f);
        }
    }
    return s;
}

// A car from behind: body, rear window, tail lights, bumper, wheels.
VectorSprite Car(const Color& body, const Color& bodyDark) {
    const Vec2 size{40.f, 28.f};
    VectorSprite s = Sheet(size, kPropSharpness, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    s.RoundedRect(at(-13.f, 4.f), {9.f, 8.f}, 2.f, pal::kInk);
    s.RoundedRect(at(13.f, 4.f), {9.f, 8.f}, 2.f, pal::kInk);
    s.RoundedRect(at(0.f, 21.f), {28.f, 13.f}, 5.f, body, bodyDark, 1.f);
    s.RoundedRect(at(0.f, 21.5f), {22.f, 8.f}, 3.f, pal::Hex(0x3B4470));
    s.RoundedRect(at(0.f, 12.f), {38.f, 12.f}, 4.f, body, bodyDark, 1.2f);
    s.RoundedRect(at(-14.f, 13.f), {6.f, 4.f}, 1.5f, pal::kRed);
    s.RoundedRect(at(14.f, 13.f), {6.f, 4.f}, 1.5f, pal::kRed);
    s.RoundedRect(at(0.f, 13.f), {10.f, 4.f}, 1.f, pal::kWhite);
    s.RoundedRect(at(0.f, 7.f), {36.f, 3.f}, 1.5f, pal::kGreyDark);
    return s;
}

// A walker seen from behind: hair, shirt, trousers.
VectorSprite Person(const Color& shirt, const Color& trousers, const Color& hair) {
    const Vec2 size{12.f, 26.f};
    VectorSprite s = Sheet(size, kPropSharpness, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    s.RoundedRect(at(-1.8f, 4.5f), {3.f, 9.f}, 1.4f, trousers);
    s.RoundedRect(at(1.8f, 4.5f), {3.f, 9.f}, 1.4f, trousers);
    s.RoundedRect(at(0.f, 13.5f), {9.f, 11.f}, 3.f, shirt);
    s.RoundedRect(at(-5.f, 13.f), {2.4f, 8.f}, 1.2f, shirt);
    s.RoundedRect(at(5.f, 13.f), {2.4f, 8.f}, 1.2f, shirt);
    s.Circle(at(0.f, 22.f), 3.6f, pal::Hex(0xF2C29B));
    s.Circle(at(0.f, 22.8f), 3.4f, hair);
    return s;
}

// Extreme mode -------------------------------------------------------------------------------

// A volcano: a dark cone with a glowing crater, lava running down its flanks and smoke
// rising above.
VectorSprite Volcano() {
    const Vec2 size{320.f, 230.f};
    VectorSprite s = Sheet(size, kBackdropSharpness, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    constexpr Color kRock = pal::Hex(0x4A2450);
    constexpr Color kRockLight = pal::Hex(0x6B3470);
    constexpr Color kLava = pal::Hex(0xFF6A2B);
    constexpr Color kLavaBright = pal::Hex(0xFFD23F);
    constexpr Color kSmoke = pal::Hex(0xE9B8E6, 0.85f);
    s.Circle(at(-18.f, 196.f), 26.f, kSmoke);
    s.Circle(at(14.f, 210.f), 20.f, kSmoke);
    s.Circle(at(-40.f, 214.f), 14.f, kSmoke);
    s.Circle(at(4.f, 176.f), 22.f, kSmoke);
    s.Polygon({at(-160.f, 0.f), at(-36.f, 150.f), at(36.f, 150.f), at(160.f, 0.f)}, kRock);
    s.Polygon({at(-36.f, 150.f), at(0.f, 150.f), at(-50.f, 0.f), at(-160.f, 0.f)}, kRockLight);
    s.RoundedRect(at(0.f, 150.f), {76.f, 10.f}, 5.f, kLava, kLavaBright, 2.f);
    s.Polygon({at(-14.f, 150.f), at(-4.f, 150.f), at(-22.f, 90.f), at(-44.f, 36.f), at(-52.f, 40.f),
               at(-32.f, 96.f)},
              kLava);
    s.Polygon({at(12.f, 150.f), at(22.f, 150.f), at(40.f, 104.f), at(70.f, 52.f), at(62.f, 48.f),
               at(30.f, 100.f)},
              kLava);
    s.Polygon({at(-8.f, 148.f), at(-2.f, 148.f), at(-14.f, 110.f), at(-20.f, 112.f)}, kLavaBright);
    return s;
}

// Dark ridges with glowing cracks, solid down to the bottom of the view: their tops show
// above the street, their feet fill the view under it.
VectorSprite LavaHills() {
    const Vec2 size{420.f, 130.f};
    VectorSprite s = Sheet(size, kBackdropSharpness, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    std::vector<Vec2> ridge{at(-210.f, 0.f)};
    for (int i = 0; i <= 12; ++i) {
        const float x = -210.f + 35.f * float(i);
        ridge.push_back(
            at(x, 100.f + 20.f * std::sin(float(i) * 1.3f) * (i % 2 == 0 ? 1.f : 0.6f)));
    }
    ridge.push_back(at(210.f, 0.f));
    s.Polygon(ridge, pal::Hex(0x331A3D));
    for (float x : {-150.f, -40.f, 90.f, 170.f}) {
        s.RoundedRect(at(x, 70.f), {26.f, 3.f}, 1.5f, pal::Hex(0xFF6A2B), Color(0.f), 0.f, 12.f);
    }
    return s;
}

// Extreme flappy mode ------------------------------------------------------------------------

// Soft teal hills under the cyan sky of the extreme flappy mode, solid to their foot.
VectorSprite RollingHills() {
    const Vec2 size{420.f, 160.f};
    VectorSprite s = Sheet(size, kBackdropSharpness, kStanding);
    const auto at = [&](float x, float y) { return Grounded(size, {x, y}); };
    s.Circle(at(-140.f, -40.f), 190.f, pal::Hex(0x4FC3A1));
    s.Circle(at(130.f, -70.f), 215.f, pal::Hex(0x4FC3A1));
    s.Circle(at(-20.f, -150.f), 260.f, pal::Hex(0x3AA88A));
    s.Circle(at(210.f, -120.f), 230.f, pal::Hex(0x3AA88A));
    return s;
}

// One-pixel mode -----------------------------------------------------------------------------

// Blocky art: every shape is a run of square cells on a coarse grid, drawn with few texture
// pixels so the edges stay hard.
constexpr float kCell = 6.f;

void Cells(VectorSprite& s, Vec2 origin, int column, int row, int columns, const Color& color) {
    const Vec2 centre =
        origin + kCell * Vec2(float(column) + 0.5f * float(columns), float(row) + 0.5f);
    s.RoundedRect(centre, {kCell * float(columns), kCell}, 0.f, color);
}

VectorSprite PixelCloud() {
    const Vec2 size{8.f * kCell, 4.f * kCell};
    VectorSprite s(size, 8);
    const Vec2 origin = -size * 0.5f;
    Cells(s, origin, 0, 0, 8, pal::kWhite);
    Cells(s, origin, 1, 1, 7, pal::kWhite);
    Cells(s, origin, 2, 2, 4, pal::kWhite);
    Cells(s, origin, 3, 3, 2, pal::kWhite);
    return s;
}

// Stepped hills, solid to their foot; a lighter cell caps every column.
VectorSprite PixelHills() {
    constexpr int kColumns = 64;
    constexpr int kRows = 24;
    constexpr int kColumnWidth = 4;
    const Vec2 size{float(kColumns) * kCell, float(kRows) * kCell};
    VectorSprite s(size, kColumns);
    s.Pivot(kStanding);
    const Vec2 origin{-size.x * 0.5f, -size.y * 0.5f};
    constexpr std::array<int, 16> kHeights{16, 17, 18, 19, 19, 20, 19, 18,
                                           17, 17, 18, 20, 21, 21, 20, 18};
    for (int column = 0; column < kColumns; column += kColumnWidth) {
        const int height = kHeights[size_t(column / kColumnWidth)];
        const Vec2 foot = origin + Vec2(kCell * (float(column) + 0.5f * kColumnWidth), 0.f);
        s.RoundedRect(foot + Vec2(0.f, 0.5f * kCell * float(height - 1)),
                      {kCell * kColumnWidth, kCell * float(height - 1)}, 0.f, pal::Hex(0x5BA84A));
        Cells(s, origin, column, height - 1, kColumnWidth, pal::Hex(0x9BDD6E));
    }
    return s;
}

}  // namespace

void RegisterModeArt(engine::Resources& resources) {
    Add(resources, kLandingTree, LandingTree());
    Add(resources, kFireworkSpark, FireworkSpark());
    Add(resources, kCloudSheet, CloudSheet());
    Add(resources, kHouseFront, HouseFront());
    Add(resources, kCarBackRed, Car(pal::kRed, pal::kRedDark));
    Add(resources, kCarBackBlue, Car(pal::kBlue, pal::kBlueDark));
    Add(resources, kCarBackYellow, Car(pal::kGold, pal::kGoldDark));
    Add(resources, kCarBackGreen, Car(pal::kGreen, pal::kGreenDark));
    Add(resources, kPersonA, Person(pal::kOrange, pal::kInk, pal::Hex(0x4A2E1E)));
    Add(resources, kPersonB, Person(pal::kPurple, pal::kGreyDark, pal::Hex(0xE8C25A)));
    Add(resources, kPersonC, Person(pal::kSkyBlue, pal::Hex(0x3B4470), pal::Hex(0x1B1F45)));
    Add(resources, kVolcano, Volcano());
    Add(resources, kLavaHills, LavaHills());
    Add(resources, kRollingHills, RollingHills());
    Add(resources, kPixelCloud, PixelCloud());
    Add(resources, kPixelHills, PixelHills());
}

}  // namespace scene::mode_sprites

/*
 * Draws the pictures of the arcade panel from plain shapes and adds them to the host's resources
 * as sprites. RegisterArcadeArt is the way in: it hands each drawing to Register, which rasterises
 * the sheet and stores it under its path. The panel's own sprites come first, then one icon per
 * game of the house-ad catalogue, its sign and colours chosen by the game's place in that list.
 * Registration has to run before a widget asks for a sprite by one of these paths.
 */
#include "scene/ArcadeArt.h"

#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "engine/ui/WidgetFactory.h"
#include "platformservices/HouseAdCatalog.h"
#include "scene/Palette.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace scene::arcade_art {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace pal = palette;

constexpr int kIconPixels = 160;

// The lip is a darker copy drawn beneath the face, seen as a thin edge along the bottom.
struct IconColours {
    Color face;
    Color lip;
};

// Icons take these in turn, in list order.
const std::array<IconColours, 8> kIconColours{{
    {pal::kBlue, pal::kBlueDark},
    {pal::kGreen, pal::kGreenDark},
    {pal::kOrange, pal::Hex(0xD0671A)},
    {pal::kPink, pal::Hex(0xD85C8A)},
    {pal::kPurple, pal::Hex(0x6A4FD6)},
    {pal::kRed, pal::kRedDark},
    {pal::kGold, pal::kGoldDark},
    {pal::Hex(0x2EC4B6), pal::Hex(0x1B8C82)},
}};

// Corners of a regular polygon (or a star when `inner` is set) around the centre.
std::vector<Vec2> Ring(Vec2 center, float outer, int corners, float inner = 0.f,
                       float turnDegrees = 90.f) {
    std::vector<Vec2> points;
    const int count = inner > 0.f ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        // A star has twice the points, the odd ones on the inner radius: five corners give ten
        // points 36 degrees apart, the first tip at 90 degrees (straight up), the first notch at
        // 126.
        const float radius = inner > 0.f && i % 2 == 1 ? inner : outer;
        const float angle =
            (turnDegrees + 360.f * float(i) / float(count)) * std::numbers::pi_v<float> / 180.f;
        points.push_back(center + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// The white signs of the icons, one per game in list order: every game of a list up to this
// long has a shape of its own (and the colours run in a cycle of another length).
constexpr int kSigns = 16;

// `ink` must be the colour the sign lies on: hollow signs are a white shape with a second one in
// `ink` painted over it, not a real hole. Index 16 starts again at the star, and as 16 is a
// multiple of the 8 colour pairs, it repeats the whole icon of index 0.
void DrawSign(VectorSprite& sheet, int index, const Color& ink) {
    const Vec2 c{0.f, 0.03f};
    const Color& white = pal::kWhite;
    switch (index % kSigns) {
        case 0:
            sheet.Polygon(Ring(c, 0.28f, 5, 0.12f), white);
            break;
        case 1:
            sheet.Circle(c, 0.24f, white).Circle(c, 0.11f, ink);
            break;
        case 2:
            sheet.Polygon(Ring(c, 0.28f, 3), white);
            break;
        case 3:
            sheet.Polygon(Ring(c, 0.27f, 4, 0.f, 0.f), white);
            break;
        case 4:
            sheet.Polygon(Ring(c, 0.26f, 6), white);
            break;
        case 5:
            sheet.RoundedRect(c, {0.5f, 0.16f}, 0.08f, white)
                .RoundedRect(c, {0.16f, 0.5f}, 0.08f, white);
            break;
        case 6:
            // A crescent: the inked disc reaches past the white one's rim at the upper right, so
            // the white left over opens that way.
            sheet.Circle(c, 0.25f, white).Circle(c + Vec2(0.1f, 0.08f), 0.2f, ink);
            break;
        case 7:
            sheet.Polygon(Ring(c, 0.3f, 4, 0.11f), white);
            break;
        case 8:  // a heart
            sheet.Circle(c + Vec2(-0.11f, 0.07f), 0.13f, white)
                .Circle(c + Vec2(0.11f, 0.07f), 0.13f, white)
                .Polygon({c + Vec2(-0.23f, 0.02f), c + Vec2(0.23f, 0.02f), c + Vec2(0.f, -0.25f)},
                         white);
            break;
        case 9:  // a lightning bolt
            sheet.Polygon({c + Vec2(0.06f, 0.3f), c + Vec2(-0.16f, -0.02f), c + Vec2(0.f, -0.02f),
                           c + Vec2(-0.06f, -0.3f), c + Vec2(0.16f, 0.04f), c + Vec2(0.f, 0.04f)},
                          white);
            break;
        case 10:  // three bars rising
            for (int bar = 0; bar < 3; ++bar) {
                // Heights are 0.18, 0.32 and 0.46; adding half the height to -0.24 puts the feet
                // of all three on one line.
                const float height = 0.18f + 0.14f * float(bar);
                sheet.RoundedRect(c + Vec2(-0.17f + 0.17f * float(bar), -0.24f + height * 0.5f),
                                  {0.12f, height}, 0.04f, white);
            }
            break;
        case 11:  // a drop
            // The triangle's base is 0.15 to each side, just inside the circle's half-width of
            // about 0.155 at that height, so no corner sticks out.
            sheet.Circle(c + Vec2(0.f, -0.08f), 0.17f, white)
                .Polygon({c + Vec2(-0.15f, -0.01f), c + Vec2(0.15f, -0.01f), c + Vec2(0.f, 0.3f)},
                         white);
            break;
        case 12:  // an arrow pointing right
            sheet.RoundedRect(c + Vec2(-0.08f, 0.f), {0.34f, 0.13f}, 0.05f, white)
                .Polygon({c + Vec2(0.06f, 0.2f), c + Vec2(0.29f, 0.f), c + Vec2(0.06f, -0.2f)},
                         white);
            break;
        case 13:  // a ring of four dots
            for (const Vec2 at :
                 {Vec2(0.f, 0.17f), Vec2(0.17f, 0.f), Vec2(0.f, -0.17f), Vec2(-0.17f, 0.f)}) {
                sheet.Circle(c + at, 0.09f, white);
            }
            break;
        case 14:  // an eight-pointed star
            sheet.Polygon(Ring(c, 0.3f, 8, 0.17f), white);
            break;
        default:  // a frame
            sheet.RoundedRect(c, {0.48f, 0.48f}, 0.06f, white)
                .RoundedRect(c, {0.26f, 0.26f}, 0.03f, ink);
            break;
    }
}

VectorSprite GameIcon(int index) {
    // Eight colour pairs against sixteen signs: games 0 and 8 are both blue but carry different
    // signs.
    const IconColours& colours = kIconColours[size_t(index) % kIconColours.size()];
    VectorSprite sheet({1.f, 1.f}, kIconPixels);
    sheet.RoundedRect({0.f, -0.02f}, {0.94f, 0.92f}, 0.22f, colours.lip);
    // Same size as the lip but 0.04 higher, which leaves that much of the lip showing at the
    // bottom.
    sheet.RoundedRect({0.f, 0.02f}, {0.94f, 0.92f}, 0.22f, colours.face);
    sheet.RoundedRect({0.f, 0.3f}, {0.7f, 0.16f}, 0.08f, pal::kHighlight);
    DrawSign(sheet, index, colours.face);
    return sheet;
}

VectorSprite ArcadeButton() {
    VectorSprite sheet({1.f, 1.f}, 128);
    sheet.Circle({0.f, -0.03f}, 0.47f, pal::Hex(0x6A4FD6));
    sheet.Circle({0.f, 0.03f}, 0.47f, pal::kPurple);
    const float cell = 0.2f;
    // The tiles' centres average 0.03 in height, the same as the upper disc's, so the block of
    // four sits in its middle.
    for (const Vec2 at :
         {Vec2(-0.12f, 0.15f), Vec2(0.12f, 0.15f), Vec2(-0.12f, -0.09f), Vec2(0.12f, -0.09f)}) {
        sheet.RoundedRect(at, {cell, cell}, 0.05f, pal::kWhite);
    }
    return sheet;
}

// A white rounded card with a soft lip, `height` wide for each unit of width.
VectorSprite Card(float height) {
    VectorSprite sheet({1.f, height}, 240);
    // The 0.02 taken off the height makes room for the two shifts of 0.01: the lip ends exactly at
    // the sheet's bottom edge and the face at its top.
    const Vec2 face{1.f, height - 0.02f};
    sheet.RoundedRect({0.f, -0.01f}, face, 0.06f, pal::kCardLine);
    sheet.RoundedRect({0.f, 0.01f}, face, 0.06f, pal::kWhite);
    return sheet;
}

VectorSprite Badge() {
    VectorSprite sheet({2.5f, 1.f}, 100);
    // A corner radius of half the height makes a pill. The sheet's 2.5 to 1 shape matches the
    // panel's 100 by 40 badge, so it is not stretched.
    sheet.RoundedRect({0.f, 0.f}, {2.5f, 1.f}, 0.5f, pal::kWhite);
    return sheet;
}

// One tile of the panel's backdrop: faint dots that the backdrop scrolls diagonally.
VectorSprite Pattern() {
    VectorSprite sheet({1.f, 1.f}, 128);
    const Color dot = pal::Hex(0xFFFFFF, 0.08f);
    // Both dots end 0.16 short of the nearest tile edge, so none is cut where tiles meet.
    sheet.Circle({-0.25f, 0.25f}, 0.09f, dot).Circle({0.25f, -0.25f}, 0.09f, dot);
    return sheet;
}

void Register(engine::Host& host, const std::string& path, const VectorSprite& sheet) {
    host.resources().Add<engine::Sprite>(path, sheet.Rasterise());
}

}  // namespace

void RegisterArcadeArt(engine::Host& host) {
    Register(host, kButtonArcade, ArcadeButton());
    Register(host, kButtonClose, engine::ui::WidgetFactory::CloseButtonArt());
    Register(host, kCard, Card(0.62f));
    Register(host, kFeaturedCard, Card(0.38f));
    Register(host, kBadge, Badge());
    Register(host, kPattern, Pattern());
    const platformservices::HouseAdCatalog games = platformservices::HouseAdCatalog::Load(
        host.resources(), platformservices::HouseAdCatalog::kResourcePath, "",
        platformservices::HouseAdCatalog::Unavailable::Keep);
    // The path comes from the game's name but the picture from its position: a game inserted into
    // the list changes the icons of those after it.
    for (size_t i = 0; i < games.size(); ++i) {
        Register(
            host,
            std::string(platformservices::HouseAdCatalog::kIconFolder) + games.games()[i].gameName,
            GameIcon(int(i)));
    }
}

}  // namespace scene::arcade_art

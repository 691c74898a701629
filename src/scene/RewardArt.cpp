// The reward offers' art, in the flat look of the other screens: white glyphs that sit on the
// offer's blinking colour, and a chunky white button face that the colour tints.
#include "scene/RewardArt.h"

#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/Palette.h"

namespace scene {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace pal = palette;

// Shape coordinates start from the sheet's centre, so a glyph has to stay within 45 units of it on
// each axis. The plus in Follow, for example, reaches x = 42.
constexpr Vec2 kIconSheet{90.f, 90.f};
constexpr Vec2 kButtonSize{540.f, 140.f};
// The face is raised by this much and the lip lowered by it, so twice this height of lip shows
// under the face.
constexpr float kLip = 8.f;
const Color kGlyph = pal::kWhite;

// A face over a darker lip; tinted whole by the offer's colour.
VectorSprite RewardButton() {
    VectorSprite sheet(kButtonSize, int(kButtonSize.x));
    // The face is 540 by 124. Centred 8 up and 8 down, the two shapes span -54 to 70 and -70 to
    // 54, which fills the 140-unit sheet exactly. The lip goes first because later shapes cover
    // earlier ones.
    const Vec2 face{kButtonSize.x, kButtonSize.y - 2.f * kLip};
    const float radius = face.y * 0.5f;
    sheet.RoundedRect({0.f, -kLip}, face, radius, pal::kButtonLip);
    sheet.RoundedRect({0.f, kLip}, face, radius, pal::kWhite);
    return sheet;
}

VectorSprite Icon() {
    return VectorSprite(kIconSheet, int(kIconSheet.x));
}

// All sizes are fractions of `s` around `c`: at 58 the box is about 46 wide and the lid about 53.
// The ribbon follows the box and lid so that it crosses both, and the loops have a clear fill,
// which leaves rings.
void GiftBox(VectorSprite& sheet, Vec2 c, float s) {
    sheet.RoundedRect(c + s * Vec2(0.f, -0.12f), s * Vec2(0.8f, 0.62f), 0.06f * s, pal::kRed,
                      pal::kRedDark, 0.04f * s);
    sheet.RoundedRect(c + s * Vec2(0.f, 0.24f), s * Vec2(0.92f, 0.2f), 0.05f * s, pal::kRed,
                      pal::kRedDark, 0.04f * s);
    sheet.RoundedRect(c + s * Vec2(0.f, 0.02f), s * Vec2(0.16f, 0.9f), 0.03f * s, pal::kSun);
    for (float side : {-1.f, 1.f}) {
        sheet.Circle(c + s * Vec2(0.14f * side, 0.42f), 0.12f * s, pal::Hex(0x000000, 0.f),
                     pal::kSun, 0.07f * s);
    }
}

// The menu's button: a round white button with a gift on it.
VectorSprite GiftButton() {
    constexpr float kDiameter = 96.f;
    VectorSprite sheet({kDiameter, kDiameter}, int(kDiameter));
    // The offsets here are half a lip: radius 44 moved by 4 each way touches both 48-unit edges of
    // the sheet.
    const float radius = kDiameter * 0.5f - kLip * 0.5f;
    sheet.Circle({0.f, -kLip * 0.5f}, radius, pal::kButtonLip);
    sheet.Circle({0.f, kLip * 0.5f}, radius, pal::kButtonFace);
    GiftBox(sheet, {0.f, 0.f}, 58.f);
    return sheet;
}

VectorSprite Heart() {
    VectorSprite sheet = Icon();
    // The two lobes overlap each other and the triangle. One shared colour hides the seams.
    sheet.Circle({-16.f, 10.f}, 19.f, kGlyph);
    sheet.Circle({16.f, 10.f}, 19.f, kGlyph);
    sheet.Polygon({{-33.f, 2.f}, {33.f, 2.f}, {0.f, -34.f}}, kGlyph);
    return sheet;
}

// A head and shoulders with a plus beside them.
VectorSprite Follow() {
    VectorSprite sheet = Icon();
    sheet.Circle({-8.f, 16.f}, 15.f, kGlyph);
    sheet.RoundedRect({-8.f, -20.f}, {50.f, 32.f}, 14.f, kGlyph);
    // Two bars with one centre make the plus. It starts at x = 14, clear of the head, which ends
    // at 7.
    sheet.RoundedRect({28.f, 10.f}, {28.f, 9.f}, 4.f, kGlyph);
    sheet.RoundedRect({28.f, 10.f}, {9.f, 28.f}, 4.f, kGlyph);
    return sheet;
}

// A chat bubble: live streams.
VectorSprite Live() {
    VectorSprite sheet = Icon();
    sheet.RoundedRect({0.f, 8.f}, {70.f, 50.f}, 12.f, kGlyph);
    // The tail starts at y = -14, three units inside the bubble's lower edge at -17, so no gap
    // shows. The dots use the same purple as this offer's base colour in the offer table; change
    // both together.
    sheet.Polygon({{-18.f, -14.f}, {-2.f, -14.f}, {-20.f, -34.f}}, kGlyph);
    for (float x : {-16.f, 0.f, 16.f}) {
        sheet.Circle({x, 8.f}, 5.f, pal::kPurple);
    }
    return sheet;
}

// Four tiles: the maker's other games.
VectorSprite Games() {
    VectorSprite sheet = Icon();
    for (float x : {-17.f, 17.f}) {
        for (float y : {-17.f, 17.f}) {
            sheet.RoundedRect({x, y}, {28.f, 28.f}, 7.f, kGlyph);
        }
    }
    return sheet;
}

VectorSprite Podium() {
    VectorSprite sheet = Icon();
    // The three blocks differ in height and centre but share a foot at y = -35, for example -20 -
    // 15 and -10 - 25.
    sheet.RoundedRect({-24.f, -20.f}, {22.f, 30.f}, 4.f, kGlyph);
    sheet.RoundedRect({0.f, -10.f}, {22.f, 50.f}, 4.f, kGlyph);
    sheet.RoundedRect({24.f, -26.f}, {22.f, 18.f}, 4.f, kGlyph);
    sheet.Circle({0.f, 28.f}, 9.f, pal::kSun);
    return sheet;
}

// Two arrows chasing each other: another mode.
VectorSprite Modes() {
    VectorSprite sheet = Icon();
    // The lower arrow is the upper one with both coordinates negated. Each shaft runs 3 units into
    // its arrowhead.
    sheet.RoundedRect({-4.f, 14.f}, {54.f, 12.f}, 6.f, kGlyph);
    sheet.Polygon({{20.f, 30.f}, {38.f, 14.f}, {20.f, -2.f}}, kGlyph);
    sheet.RoundedRect({4.f, -14.f}, {54.f, 12.f}, 6.f, kGlyph);
    sheet.Polygon({{-20.f, 2.f}, {-38.f, -14.f}, {-20.f, -30.f}}, kGlyph);
    return sheet;
}

VectorSprite Bag() {
    VectorSprite sheet = Icon();
    // The handle is a full ring; the body, drawn after it with its top at y = 15, hides the lower
    // half.
    sheet.Circle({0.f, 16.f}, 16.f, pal::Hex(0x000000, 0.f), kGlyph, 7.f);
    sheet.RoundedRect({0.f, -10.f}, {62.f, 50.f}, 10.f, kGlyph);
    return sheet;
}

void Register(engine::Host& host, const char* path, const VectorSprite& sheet) {
    host.resources().Add<engine::Sprite>(path, sheet.Rasterise());
}

}  // namespace

// Call this before any widget looks these paths up; BuildRewardOffers does so first.
void RegisterRewardArt(engine::Host& host) {
    Register(host, sprites::kRewardButton, RewardButton());
    Register(host, sprites::kRewardGift, GiftButton());
    Register(host, sprites::kRewardHeart, Heart());
    Register(host, sprites::kRewardFollow, Follow());
    Register(host, sprites::kRewardLive, Live());
    Register(host, sprites::kRewardGames, Games());
    Register(host, sprites::kRewardPodium, Podium());
    Register(host, sprites::kRewardModes, Modes());
    Register(host, sprites::kRewardBag, Bag());
}

}  // namespace scene

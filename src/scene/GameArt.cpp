// The vector art of the screens and the agents. UI pictures are drawn in canvas units (one unit
// is one pixel of the 720 x 1280 canvas) and rasterised a little finer, so they stay crisp in
// windows larger than the canvas. White shapes are tinted by the widgets that show them.
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/AgentRoster.h"
#include "scene/AppIcon.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace scene {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace pal = palette;

// Texture pixels per canvas unit.
constexpr float kSharpness = 1.f;
// Texture pixels along a portrait's side (a portrait is one world unit square).
constexpr int kPortraitResolution = 320;

// The pixel count handed to the sprite belongs to the longer side, so a 380 x 130 button gets 380
// pixels across. The product is truncated to an int, and anything drawn beyond half the size from
// the centre falls off the sheet.
VectorSprite Sheet(Vec2 size) {
    return VectorSprite(size, int(std::max(size.x, size.y) * kSharpness));
}

// Blends the colour channels linearly: t = 0 gives `a`, t = 1 gives `b`. The alpha of both inputs
// is dropped and the result is opaque, so a translucent colour cannot be carried through here.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(glm::mix(glm::vec3(a), glm::vec3(b), t), 1.f);
}

// Angles run anticlockwise from the right with y pointing up, so 90 degrees is straight above the
// centre.
Vec2 Polar(Vec2 center, float radius, float degrees) {
    const float r = glm::radians(degrees);
    return center + radius * Vec2(std::cos(r), std::sin(r));
}

// Walks anticlockwise from the top, alternating the outer and inner radius, which gives two points
// per tip. With 5 tips the step is 36 degrees: an outer point at 90, an inner one at 126, the next
// outer one at 162. Zero tips give an empty list.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int tips) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(Polar(center, radius, 90.f + 180.f * float(i) / float(tips)));
    }
    return points;
}

// A thick chevron pointing up, `width` across, tip at `tip`.
std::vector<Vec2> ChevronUp(Vec2 tip, float width, float thickness) {
    // The arms drop by half the width, so they slope at 45 degrees, and `thickness` is measured
    // vertically rather than across the arm. For tip (0, 22), width 48 and thickness 16, the upper
    // corners are at (-24, -2) and (24, -2), the inner tip at (0, 6) and the lower corners at y =
    // -18.
    const float half = width * 0.5f;
    return {tip + Vec2(-half, -half),    tip,
            tip + Vec2(half, -half),     tip + Vec2(half, -half - thickness),
            tip + Vec2(0.f, -thickness), tip + Vec2(-half, -half - thickness)};
}

// Reflects about x = 0, the sheet's middle, not about the shape's own centre, so points must
// already be in their final place. The list is taken by value and the caller's points stay as they
// were; the winding direction is reversed.
std::vector<Vec2> Mirrored(std::vector<Vec2> points) {
    for (Vec2& p : points) {
        p.x = -p.x;
    }
    return points;
}

// Two rounded strokes of a tick, scaled by `s` around `c`.
void Tick(VectorSprite& sheet, Vec2 c, float s, const Color& color) {
    // The corner radius is half of this thickness, which makes both stroke ends fully round.
    const float t = 0.26f * s;
    // The short stroke falls to the right and the long one rises to the right; their lower ends
    // meet near (-0.13, -0.24) times `s`. Changing a length or an angle moves that joint, so the
    // two strokes have to be adjusted together. The clear colour and zero width mean no outline
    // and are there to reach the angle argument.
    sheet.RoundedRect(c + s * Vec2(-0.3f, -0.08f), {0.5f * s, t}, t * 0.5f, color, Color(0.f), 0.f,
                      -45.f);
    sheet.RoundedRect(c + s * Vec2(0.16f, 0.12f), {0.9f * s, t}, t * 0.5f, color, Color(0.f), 0.f,
                      50.f);
}

// The path is the key other builders use to look the sprite up, as the extreme stage does for its
// volcano. The sheet is turned into pixels here, so it must be completely drawn by the time it is
// passed in.
void Register(engine::Host& host, const std::string& path, const VectorSprite& sheet) {
    host.resources().Add<engine::Sprite>(path, sheet.Rasterise());
}

// Plain shapes -------------------------------------------------------------------------------

// A white card with a soft lip under it.
VectorSprite Card(Vec2 size, float radius) {
    // Both rectangles are shorter than the sheet by the lip and are shifted half a lip up or down,
    // so together they fill it exactly. For a height of 640 the face is 630 tall: white covers
    // -310 to 320 and the line colour shows from -320 to -310.
    VectorSprite sheet = Sheet(size);
    const float lip = 10.f;
    const Vec2 face{size.x, size.y - lip};
    sheet.RoundedRect({0.f, -lip * 0.5f}, face, radius, pal::kCardLine);
    sheet.RoundedRect({0.f, lip * 0.5f}, face, radius, pal::kWhite);
    return sheet;
}

// A corner radius of half the height turns the ends into semicircles, which needs a size at least
// as wide as it is tall.
VectorSprite WhitePill(Vec2 size) {
    VectorSprite sheet = Sheet(size);
    sheet.RoundedRect({0.f, 0.f}, size, size.y * 0.5f, pal::kWhite);
    return sheet;
}

// Discs of radius 258, 206, 154 and 102 lie on top of each other, so the glow gets stronger in
// steps towards the middle. With ordinary blending four layers of 0.07 alpha come to about 0.25 at
// the centre.
VectorSprite Halo() {
    VectorSprite sheet = Sheet({520.f, 520.f});
    for (int ring = 0; ring < 4; ++ring) {
        sheet.Circle({0.f, 0.f}, 258.f - 52.f * float(ring), Color(1.f, 1.f, 1.f, 0.07f));
    }
    return sheet;
}

// The puffs and the flat base share one colour and have no outline, so their overlaps leave no
// seams and a tint colours the cloud evenly. The base reaches y = -58, a little below the lowest
// puff, which keeps the underside flat.
VectorSprite Cloud() {
    VectorSprite sheet = Sheet({240.f, 120.f});
    sheet.Circle({-62.f, -18.f}, 38.f, pal::kWhite);
    sheet.Circle({-8.f, 6.f}, 52.f, pal::kWhite);
    sheet.Circle({56.f, -12.f}, 42.f, pal::kWhite);
    sheet.RoundedRect({0.f, -38.f}, {220.f, 40.f}, 20.f, pal::kWhite);
    return sheet;
}

// Buttons ----------------------------------------------------------------------------------

// A chunky button: a face over a darker lip, with a soft highlight along the top. The face's
// centre is `kFaceLift` above the sheet's centre.
constexpr float kFaceLift = 6.f;

// For 380 x 130 the face is 118 tall and covers -53 to 65, while the lip covers -65 to 53, leaving
// 12 units of lip in view below. Glyphs drawn on the result have to add `kFaceLift` to their y to
// sit centred on the face.
VectorSprite ChunkyPill(Vec2 size, const Color& face, const Color& lip) {
    VectorSprite sheet = Sheet(size);
    const Vec2 faceSize{size.x, size.y - 2.f * kFaceLift};
    const float radius = faceSize.y * 0.5f;
    sheet.RoundedRect({0.f, -kFaceLift}, faceSize, radius, lip);
    sheet.RoundedRect({0.f, kFaceLift}, faceSize, radius, face);
    sheet.RoundedRect({0.f, kFaceLift + faceSize.y * 0.22f},
                      {faceSize.x - faceSize.y * 0.8f, faceSize.y * 0.26f}, faceSize.y * 0.13f,
                      pal::kHighlight);
    return sheet;
}

// Uses half the lift of the pill: at diameter 100 both discs have radius 47 and sit 3 above and 3
// below the centre, just touching the sheet's edges. Glyphs on a round button are therefore raised
// by `kFaceLift * 0.5f`.
VectorSprite ChunkyRound(float diameter, const Color& face, const Color& lip) {
    VectorSprite sheet = Sheet({diameter, diameter});
    const float radius = diameter * 0.5f - kFaceLift * 0.5f;
    sheet.Circle({0.f, -kFaceLift * 0.5f}, radius, lip);
    sheet.Circle({0.f, kFaceLift * 0.5f}, radius, face);
    return sheet;
}

// Shared by the play, buy and locked buttons, whose glyph positions are fixed numbers chosen for
// this size; a new size means checking those as well.
constexpr Vec2 kActionButton{380.f, 130.f};

VectorSprite PlayButton() {
    VectorSprite sheet = ChunkyPill(kActionButton, pal::kGreen, pal::kGreenDark);
    // The 6 units to the right balance the triangle: its corners average x = -6 around `c`, so the
    // shift puts its centre of mass on the button's middle.
    const Vec2 c{6.f, kFaceLift};
    sheet.Polygon({c + Vec2(-26.f, 34.f), c + Vec2(-26.f, -34.f), c + Vec2(34.f, 0.f)},
                  pal::kWhite);
    return sheet;
}

// Everything scales with `r`. The inner discs sit 0.06 r above the rim disc, so the rim is 0.08 r
// thick at the top and 0.2 r at the bottom, which reads as light from above. The order is back to
// front, with the glint last.
void DrawCoin(VectorSprite& sheet, Vec2 c, float r) {
    sheet.Circle(c, r, pal::kGoldDark);
    sheet.Circle(c + Vec2(0.f, r * 0.06f), r * 0.86f, pal::kGold);
    sheet.Circle(c + Vec2(0.f, r * 0.06f), r * 0.6f, pal::kGoldLight);
    sheet.Polygon(StarPoints(c + Vec2(0.f, r * 0.04f), r * 0.42f, r * 0.18f, 5), pal::kGold);
    sheet.Circle(c + Vec2(-r * 0.45f, r * 0.45f), r * 0.12f, Color(1.f, 1.f, 1.f, 0.8f));
}

VectorSprite BuyButton() {
    VectorSprite sheet = ChunkyPill(kActionButton, pal::kOrange, pal::Hex(0xD0671A));
    // The coin covers x from -162 to -90 on the left of the face and leaves the middle and right
    // free.
    DrawCoin(sheet, {-126.f, kFaceLift}, 36.f);
    return sheet;
}

// The shackle is a disc with the backing colour inside it; the body hides its lower half.
void DrawPadlock(VectorSprite& sheet, Vec2 c, float s, const Color& body, const Color& hole) {
    // Order matters, since the opening is painted over the shackle rather than cut out, and the
    // body then covers the lower part of both. At s = 80 the shackle is 51.2 wide and its opening
    // 32, which leaves a band 9.6 thick on each side. The keyhole comes last, on the body.
    sheet.RoundedRect(c + Vec2(0.f, 0.08f * s), {0.64f * s, 0.7f * s}, 0.32f * s, body);
    sheet.RoundedRect(c + Vec2(0.f, 0.08f * s), {0.4f * s, 0.46f * s}, 0.2f * s, hole);
    sheet.RoundedRect(c + Vec2(0.f, -0.24f * s), {0.84f * s, 0.6f * s}, 0.12f * s, body);
    sheet.Circle(c + Vec2(0.f, -0.19f * s), 0.09f * s, hole);
    sheet.RoundedRect(c + Vec2(0.f, -0.3f * s), {0.07f * s, 0.18f * s}, 0.03f * s, hole);
}

VectorSprite LockedButton() {
    VectorSprite sheet = ChunkyPill(kActionButton, pal::kGrey, pal::kGreyDark);
    // The last colour has to match the face colour given to `ChunkyPill`, or the shackle's opening
    // and the keyhole show up as patches of another grey.
    DrawPadlock(sheet, {0.f, kFaceLift + 4.f}, 80.f, pal::kLockBody, pal::kGrey);
    return sheet;
}

VectorSprite HomeButton() {
    VectorSprite sheet = ChunkyRound(100.f, pal::kButtonFace, pal::kButtonLip);
    const Vec2 c{0.f, kFaceLift * 0.5f};
    // The roof's base is at 2 and the wall's top at 3, so the two overlap by one unit and no gap
    // can show between them. The door is painted in the face colour to look like an opening.
    sheet.Polygon({c + Vec2(-28.f, 2.f), c + Vec2(0.f, 28.f), c + Vec2(28.f, 2.f)}, pal::kInk);
    sheet.RoundedRect(c + Vec2(0.f, -12.f), {38.f, 30.f}, 4.f, pal::kInk);
    sheet.RoundedRect(c + Vec2(0.f, -17.f), {12.f, 20.f}, 3.f, pal::kButtonFace);
    return sheet;
}

// A blue button with the share glyph (three linked dots) on its left part; its caption goes on
// the right.
VectorSprite ShareButton() {
    VectorSprite sheet = ChunkyPill({240.f, 110.f}, pal::kBlue, pal::kBlueDark);
    const Vec2 c{-66.f, kFaceLift};
    const Vec2 left = c + Vec2(-14.f, 0.f);
    // Each link is a bar centred halfway between its two dots, as long as their distance and
    // turned to their direction. For the upper dot the difference is (28, 16), which gives a
    // length of about 32 and an angle of about 30 degrees.
    for (const Vec2 end : {c + Vec2(14.f, 16.f), c + Vec2(14.f, -16.f)}) {
        const Vec2 d = end - left;
        sheet.RoundedRect((left + end) * 0.5f, {glm::length(d), 6.f}, 3.f, pal::kWhite, Color(0.f),
                          0.f, glm::degrees(std::atan2(d.y, d.x)));
        sheet.Circle(end, 9.f, pal::kWhite);
    }
    // Drawn after the loop so that this dot covers the ends of both links.
    sheet.Circle(left, 9.f, pal::kWhite);
    return sheet;
}

// Round menu buttons: a podium for the leaderboard, a medal for the achievements.
VectorSprite LeaderboardButton() {
    VectorSprite sheet = ChunkyRound(96.f, pal::kButtonFace, pal::kButtonLip);
    // The common floor of the three steps. Each step's centre is raised by half its own height
    // (10, 17 and 6 for heights 20, 34 and 12), so a height and its offset must change together to
    // keep the bottoms level.
    const float base = -18.f + kFaceLift * 0.5f;
    sheet.RoundedRect({-20.f, base + 10.f}, {18.f, 20.f}, 3.f, pal::kInk);
    sheet.RoundedRect({0.f, base + 17.f}, {18.f, 34.f}, 3.f, pal::kGold, pal::kGoldDark, 3.f);
    sheet.RoundedRect({20.f, base + 6.f}, {18.f, 12.f}, 3.f, pal::kInk);
    sheet.Polygon(StarPoints({0.f, base + 46.f}, 10.f, 4.f, 5), pal::kGold);
    return sheet;
}

VectorSprite AchievementsButton() {
    VectorSprite sheet = ChunkyRound(96.f, pal::kButtonFace, pal::kButtonLip);
    // The extra 6 units down make room for the ribbons above the medal. The ribbons cross with
    // blue over red, and the disc is drawn after them to hide their lower ends: they stop at 4
    // above `c`, while the disc reaches 11 above it.
    const Vec2 c{0.f, kFaceLift * 0.5f - 6.f};
    sheet.Polygon(
        {c + Vec2(-16.f, 30.f), c + Vec2(-4.f, 30.f), c + Vec2(4.f, 4.f), c + Vec2(-8.f, 4.f)},
        pal::kRed);
    sheet.Polygon(
        {c + Vec2(16.f, 30.f), c + Vec2(4.f, 30.f), c + Vec2(-4.f, 4.f), c + Vec2(8.f, 4.f)},
        pal::kBlue);
    sheet.Circle(c + Vec2(0.f, -6.f), 17.f, pal::kGold, pal::kGoldDark, 3.f);
    sheet.Polygon(StarPoints(c + Vec2(0.f, -6.f), 9.f, 4.f, 5), pal::kGoldLight);
    return sheet;
}

// A gear: a ring of teeth round a disc with a hole.
VectorSprite SettingsButton() {
    VectorSprite sheet = ChunkyRound(96.f, pal::kButtonFace, pal::kButtonLip);
    const Vec2 c{0.f, kFaceLift * 0.5f};
    constexpr int kTeeth = 8;
    // Teeth stand 45 degrees apart, each turned so that its 16-unit side points outwards. Centred
    // at radius 22 they span 14 to 30, so the disc drawn next covers the inner half and 8 units
    // stick out.
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const float degrees = 360.f * float(tooth) / float(kTeeth);
        sheet.RoundedRect(Polar(c, 22.f, degrees), {16.f, 14.f}, 3.f, pal::kInk, Color(0.f), 0.f,
                          degrees);
    }
    sheet.Circle(c, 22.f, pal::kInk);
    sheet.Circle(c, 9.f, pal::kButtonFace);
    return sheet;
}

// Two upright bars.
VectorSprite PauseButton() {
    VectorSprite sheet = ChunkyRound(100.f, pal::kButtonFace, pal::kButtonLip);
    const Vec2 c{0.f, kFaceLift * 0.5f};
    for (const float x : {-11.f, 11.f}) {
        sheet.RoundedRect(c + Vec2(x, 0.f), {13.f, 40.f}, 4.f, pal::kInk);
    }
    return sheet;
}

// A cross, for closing a panel.
VectorSprite PanelCloseButton() {
    VectorSprite sheet = ChunkyRound(96.f, pal::kButtonFace, pal::kButtonLip);
    const Vec2 c{0.f, kFaceLift * 0.5f};
    for (const float degrees : {45.f, -45.f}) {
        sheet.RoundedRect(c, {46.f, 12.f}, 5.f, pal::kInk, Color(0.f), 0.f, degrees);
    }
    return sheet;
}

VectorSprite ArrowButton(bool right) {
    VectorSprite sheet = ChunkyRound(110.f, pal::kButtonFace, pal::kButtonLip);
    // A chevron pointing up, turned a quarter to the side.
    std::vector<Vec2> chevron = ChevronUp({0.f, 22.f}, 48.f, 16.f);
    // Swapping to (y, -x) is a quarter turn clockwise, so up becomes right. The tip goes from (0,
    // 22) to (22, 0) and, after the shift, to (16, 3), level with the centre of the raised face.
    for (Vec2& p : chevron) {
        p = Vec2(p.y, -p.x) + Vec2(-6.f, kFaceLift * 0.5f);
    }
    // The left arrow can be a plain reflection because the button is symmetric about x = 0 and the
    // lift affects y alone.
    sheet.Polygon(right ? chevron : Mirrored(chevron), pal::kInk);
    return sheet;
}

// Both states use the same sheet and box size, so swapping one sprite for the other does not move
// or resize the box.
VectorSprite CheckBox(bool ticked) {
    VectorSprite sheet = Sheet({80.f, 80.f});
    if (ticked) {
        sheet.RoundedRect({0.f, 0.f}, {76.f, 76.f}, 18.f, pal::kGreen, pal::kGreenDark, 5.f);
        Tick(sheet, {2.f, -2.f}, 52.f, pal::kWhite);
    } else {
        sheet.RoundedRect({0.f, 0.f}, {76.f, 76.f}, 18.f, pal::kWhite, pal::kGrey, 5.f);
    }
    return sheet;
}

// The radius of 17 leaves one unit of margin in the 36-unit sheet, so the edge can be smoothed
// without being cut.
VectorSprite Dot(const Color& color) {
    VectorSprite sheet = Sheet({36.f, 36.f});
    sheet.Circle({0.f, 0.f}, 17.f, color);
    return sheet;
}

// Icons ------------------------------------------------------------------------------------

VectorSprite Coin() {
    VectorSprite sheet = Sheet({80.f, 80.f});
    DrawCoin(sheet, {0.f, 0.f}, 39.f);
    return sheet;
}

// The bolt is one outline listed in order round its edge; (-1, -3) and (1, 5) are the inward
// notches, so the shape is concave and reordering the points would make it cross itself.
VectorSprite SpeedIcon() {
    VectorSprite sheet = Sheet({60.f, 60.f});
    sheet.Polygon(
        {{8.f, 29.f}, {-17.f, -3.f}, {-1.f, -3.f}, {-8.f, -29.f}, {17.f, 5.f}, {1.f, 5.f}},
        pal::kSun, pal::kGoldDark, 3.f);
    return sheet;
}

VectorSprite NoInternetIcon() {
    VectorSprite sheet = Sheet({90.f, 90.f});
    sheet.Circle({-18.f, -4.f}, 17.f, pal::kWhite);
    sheet.Circle({3.f, 8.f}, 23.f, pal::kWhite);
    sheet.Circle({22.f, -6.f}, 15.f, pal::kWhite);
    sheet.RoundedRect({1.f, -12.f}, {70.f, 26.f}, 13.f, pal::kWhite);
    // The bar comes last to strike through the cloud. It is longer than the sheet is wide, but
    // turned by 45 degrees its ends reach only about 33 units from the centre on each axis, plus
    // its thickness.
    sheet.RoundedRect({0.f, 0.f}, {92.f, 12.f}, 6.f, pal::kRed, pal::kWhite, 3.f, -45.f);
    return sheet;
}

VectorSprite VideoIcon() {
    VectorSprite sheet = Sheet({90.f, 90.f});
    sheet.RoundedRect({0.f, 0.f}, {80.f, 58.f}, 14.f, pal::kRed, pal::kWhite, 4.f);
    sheet.Polygon({{-10.f, 15.f}, {-10.f, -15.f}, {17.f, 0.f}}, pal::kWhite);
    return sheet;
}

// The upper coin is drawn last and overlaps the two lower ones, which also overlap each other, so
// the three read as a pile.
VectorSprite CoinsIcon() {
    VectorSprite sheet = Sheet({90.f, 90.f});
    DrawCoin(sheet, {-16.f, -12.f}, 24.f);
    DrawCoin(sheet, {16.f, -12.f}, 24.f);
    DrawCoin(sheet, {0.f, 16.f}, 24.f);
    return sheet;
}

VectorSprite ShieldIcon() {
    VectorSprite sheet = Sheet({110.f, 110.f});
    // The outline runs clockwise from the top and is symmetric about x = 0: a corner moved on one
    // side needs the same move on the other.
    const std::vector<Vec2> shield{{0.f, 50.f},  {40.f, 36.f},   {38.f, -4.f},  {22.f, -34.f},
                                   {0.f, -50.f}, {-22.f, -34.f}, {-38.f, -4.f}, {-40.f, 36.f}};
    sheet.Polygon(shield, pal::kBlue, pal::kBlueDark, 5.f);
    Tick(sheet, {2.f, -2.f}, 52.f, pal::kWhite);
    return sheet;
}

VectorSprite Trophy() {
    VectorSprite sheet = Sheet({240.f, 240.f});
    // Handles are discs with the burst's colour inside them, half hidden by the bowl.
    const Color burst = pal::Hex(0xFFF1B8);
    sheet.Polygon(StarPoints({0.f, 0.f}, 118.f, 94.f, 10), burst);
    // Each handle is a ring 11 units thick, made from discs of radius 27 and 16. The bowl's edge
    // at the same height is at x = 60, just past the handle's centre at 58, so the bowl has to be
    // drawn afterwards to hide the inner half.
    for (float side : {-1.f, 1.f}) {
        sheet.Circle({58.f * side, 52.f}, 27.f, pal::kGoldDark);
        sheet.Circle({58.f * side, 52.f}, 16.f, burst);
    }
    const std::vector<Vec2> bowl{{-64.f, 92.f}, {64.f, 92.f},  {60.f, 52.f},
                                 {46.f, 24.f},  {24.f, 6.f},   {0.f, 0.f},
                                 {-24.f, 6.f},  {-46.f, 24.f}, {-60.f, 52.f}};
    sheet.Polygon(bowl, pal::kGold, pal::kGoldDark, 5.f);
    sheet.RoundedRect({-34.f, 58.f}, {12.f, 44.f}, 6.f, pal::kGoldLight, Color(0.f), 0.f, -12.f);
    sheet.Polygon(StarPoints({4.f, 52.f}, 24.f, 10.f, 5), pal::kWhite);
    // The stem runs from 2 down to -34, overlapping the bowl's bottom and tucked under the base
    // that follows. The base and the plinth meet at y = -57.
    sheet.RoundedRect({0.f, -16.f}, {26.f, 36.f}, 4.f, pal::kGoldDark);
    sheet.RoundedRect({0.f, -44.f}, {96.f, 26.f}, 8.f, pal::kGold, pal::kGoldDark, 5.f);
    sheet.RoundedRect({0.f, -70.f}, {124.f, 26.f}, 8.f, pal::kInk);
    return sheet;
}

// The hand of the first-play hints: a fist with the index finger up, the fingertip at `tip`,
// with short strokes around the tip for each tap.
void DrawTapHand(VectorSprite& sheet, Vec2 tip, int taps) {
    // Each tap adds a fan of three strokes, the first centred 34 units from the fingertip and the
    // next at 60. The strokes point away from the tip and are 20 long, so the fans span 24 to 44
    // and 50 to 70 and stay apart. Zero taps draw the hand alone.
    for (int tap = 0; tap < taps; ++tap) {
        const float reach = 34.f + 26.f * float(tap);
        for (float angle : {40.f, 90.f, 140.f}) {
            sheet.RoundedRect(Polar(tip, reach, angle), {20.f, 8.f}, 4.f, pal::kWhite, Color(0.f),
                              0.f, angle);
        }
    }
    const Color outline = pal::kInk;
    // The finger extends from 4 above `tip` to 108 below it. The thumb and then the fist are drawn
    // over its lower part, so their outlines hide where the pieces join.
    sheet.RoundedRect(tip + Vec2(0.f, -52.f), {34.f, 112.f}, 17.f, pal::kWhite, outline, 6.f);
    sheet.RoundedRect(tip + Vec2(-34.f, -72.f), {30.f, 56.f}, 15.f, pal::kWhite, outline, 6.f,
                      30.f);
    sheet.RoundedRect(tip + Vec2(10.f, -122.f), {92.f, 96.f}, 30.f, pal::kWhite, outline, 6.f);
    // This patch has no outline and is narrower than the finger, 22 against 34, so it whitens the
    // finger's middle after the other parts without touching the finger's side outlines.
    sheet.RoundedRect(tip + Vec2(0.f, -52.f), {22.f, 40.f}, 11.f, pal::kWhite);
}

constexpr Vec2 kHintSize{360.f, 260.f};

VectorSprite HintTap() {
    VectorSprite sheet = Sheet(kHintSize);
    DrawTapHand(sheet, {-50.f, 60.f}, 1);
    sheet.Polygon(ChevronUp({90.f, 70.f}, 80.f, 28.f), pal::kSun, pal::kGoldDark, 4.f);
    sheet.RoundedRect({90.f, -10.f}, {28.f, 90.f}, 6.f, pal::kSun, pal::kGoldDark, 4.f);
    return sheet;
}

VectorSprite HintDoubleTap() {
    VectorSprite sheet = Sheet(kHintSize);
    // With two taps the outer fan reaches 70 above the fingertip, and 60 + 70 = 130 is exactly the
    // top of the 260-unit sheet. Raising the tip or adding a tap would cut the strokes off.
    DrawTapHand(sheet, {-50.f, 60.f}, 2);
    // The chevrons are 60 apart and 28 thick, which leaves an even vertical gap of 32 between them
    // before the outlines.
    sheet.Polygon(ChevronUp({90.f, 80.f}, 80.f, 28.f), pal::kSun, pal::kGoldDark, 4.f);
    sheet.Polygon(ChevronUp({90.f, 20.f}, 80.f, 28.f), pal::kSun, pal::kGoldDark, 4.f);
    return sheet;
}

// Agents -----------------------------------------------------------------------------------

enum class Gear { Sprout, Headband, Leaf, Shades, Bow, Antenna, Snowflake, Triplet };

// The inputs that tell one agent's drawing from another's. The colours come from the roster and
// the gear from the table below.
struct AgentLook {
    Color body;
    Color tail;
    Gear gear;
};

// What each agent wears, in roster order.
constexpr std::array<Gear, roster::kAgents.size()> kAgentGear{
    Gear::Sprout, Gear::Headband, Gear::Leaf,      Gear::Shades,
    Gear::Bow,    Gear::Antenna,  Gear::Snowflake, Gear::Triplet};

// `agent` must be below the roster's size, as both arrays are indexed directly. The gear table
// takes its length from the roster: an agent added there without an entry here gets the zero
// value, `Gear::Sprout`, while a surplus entry does not compile.
AgentLook LookOf(size_t agent) {
    return {roster::kAgents[agent].body, roster::kAgents[agent].tail, kAgentGear[agent]};
}

// Positions and sizes are multiples of `r` measured from the body's centre, so the same gear fits
// the portrait, the notice and the icon. It is drawn over the finished bird, and coordinates above
// 1 stand clear of the body.
void DrawGear(VectorSprite& s, Vec2 c, float r, const AgentLook& look) {
    const Color dark = Mix(look.tail, pal::kInk, 0.3f);
    switch (look.gear) {
        case Gear::Sprout:
            s.RoundedRect(c + r * Vec2(0.f, 1.08f), r * Vec2(0.07f, 0.3f), r * 0.03f,
                          pal::kGreenDark);
            s.RoundedRect(c + r * Vec2(-0.13f, 1.22f), r * Vec2(0.26f, 0.13f), r * 0.065f,
                          pal::kGreen, Color(0.f), 0.f, 25.f);
            s.RoundedRect(c + r * Vec2(0.14f, 1.26f), r * Vec2(0.28f, 0.14f), r * 0.07f,
                          pal::kGreen, Color(0.f), 0.f, -25.f);
            break;
        case Gear::Headband:
            s.RoundedRect(c + r * Vec2(0.f, 0.7f), r * Vec2(1.42f, 0.18f), r * 0.06f, pal::kWhite,
                          Color(0.f), 0.f, -6.f);
            s.RoundedRect(c + r * Vec2(-0.82f, 0.72f), r * Vec2(0.36f, 0.11f), r * 0.055f,
                          pal::kWhite, Color(0.f), 0.f, 25.f);
            s.RoundedRect(c + r * Vec2(-0.8f, 0.58f), r * Vec2(0.32f, 0.11f), r * 0.055f,
                          pal::kWhite, Color(0.f), 0.f, -15.f);
            break;
        case Gear::Leaf:
            s.RoundedRect(c + r * Vec2(0.1f, 1.1f), r * Vec2(0.5f, 0.26f), r * 0.13f,
                          pal::Hex(0xB8F06A), pal::kGreenDark, r * 0.04f, 35.f);
            break;
        case Gear::Shades:
            break;  // drawn over the eyes
        case Gear::Bow:
            // The two wings stop 0.05 r short of the middle on each side; the knot, with radius
            // 0.11 r, is drawn after them to close that gap.
            s.Polygon({c + r * Vec2(-0.05f, 0.95f), c + r * Vec2(-0.45f, 1.18f),
                       c + r * Vec2(-0.45f, 0.72f)},
                      pal::kRed, pal::kRedDark, r * 0.04f);
            s.Polygon({c + r * Vec2(0.05f, 0.95f), c + r * Vec2(0.45f, 1.18f),
                       c + r * Vec2(0.45f, 0.72f)},
                      pal::kRed, pal::kRedDark, r * 0.04f);
            s.Circle(c + r * Vec2(0.f, 0.95f), r * 0.11f, pal::kRedDark);
            break;
        case Gear::Antenna:
            s.RoundedRect(c + r * Vec2(0.f, 1.1f), r * Vec2(0.06f, 0.34f), r * 0.03f, dark);
            s.Polygon(StarPoints(c + r * Vec2(0.f, 1.3f), r * 0.2f, r * 0.09f, 5), pal::kSun,
                      pal::kGoldDark, r * 0.03f);
            break;
        case Gear::Snowflake:
            // Three bars through one point, 60 degrees apart, make the six arms of the flake.
            for (float angle : {0.f, 60.f, 120.f}) {
                s.RoundedRect(c + r * Vec2(-0.3f, 0.62f), r * Vec2(0.4f, 0.07f), r * 0.035f,
                              pal::kWhite, Color(0.f), 0.f, angle);
            }
            s.RoundedRect(c + r * Vec2(0.f, -0.72f), r * Vec2(1.3f, 0.2f), r * 0.1f,
                          pal::Hex(0x3FB0DA));
            break;
        case Gear::Triplet:
            for (int i = 0; i < 3; ++i) {
                s.Circle(c + r * Vec2(-0.3f + 0.3f * float(i), -0.5f), r * 0.09f, look.tail);
            }
            break;
    }
}

// A round bird facing right: tail, tuft, body, belly, wing, eyes, beak and its gear.
void DrawAgent(VectorSprite& s, Vec2 c, float r, const AgentLook& look) {
    // Rim and belly are derived from the body colour, so a new roster colour needs no matching
    // shades of its own.
    const Color rim = Mix(look.body, pal::kInk, 0.35f);
    const Color belly = Mix(look.body, pal::kWhite, 0.55f);
    // The tail feathers and the tuft are drawn before the body so that it covers their inner ends
    // and they seem to grow from behind it.
    s.RoundedRect(c + r * Vec2(-0.92f, 0.12f), r * Vec2(0.5f, 0.22f), r * 0.11f, look.tail, rim,
                  r * 0.05f, 25.f);
    s.RoundedRect(c + r * Vec2(-0.95f, -0.1f), r * Vec2(0.46f, 0.2f), r * 0.1f, look.tail, rim,
                  r * 0.05f, -5.f);
    // The sprout and the antenna stand on the same spot at the top of the head, so the tuft is
    // left out for them.
    if (look.gear != Gear::Sprout && look.gear != Gear::Antenna) {
        s.Circle(c + r * Vec2(-0.12f, 0.98f), r * 0.16f, look.tail);
        s.Circle(c + r * Vec2(0.1f, 1.02f), r * 0.12f, look.tail);
    }
    s.Circle(c, r, look.body, rim, r * 0.07f);
    // The belly's centre is about 0.36 r from the body's and its radius is 0.56 r, so it reaches
    // 0.92 r and stays inside the body.
    s.Circle(c + r * Vec2(0.12f, -0.34f), r * 0.56f, belly);
    s.RoundedRect(c + r * Vec2(-0.48f, -0.14f), r * Vec2(0.56f, 0.4f), r * 0.2f, look.tail, rim,
                  r * 0.05f, -20.f);
    const Vec2 leftEye = c + r * Vec2(0.06f, 0.26f);
    const Vec2 rightEye = c + r * Vec2(0.52f, 0.26f);
    // Shades replace the eyes altogether, which is why this gear is handled here and has an empty
    // case in `DrawGear`. The bridge comes first and the lenses cover its ends.
    if (look.gear == Gear::Shades) {
        s.RoundedRect(c + r * Vec2(0.29f, 0.3f), r * Vec2(0.5f, 0.07f), r * 0.03f, pal::kPupil);
        s.RoundedRect(leftEye + r * Vec2(0.f, -0.02f), r * Vec2(0.42f, 0.3f), r * 0.12f,
                      pal::kPupil);
        s.RoundedRect(rightEye + r * Vec2(0.f, -0.02f), r * Vec2(0.36f, 0.3f), r * 0.12f,
                      pal::kPupil);
        s.RoundedRect(leftEye + r * Vec2(-0.08f, 0.04f), r * Vec2(0.14f, 0.06f), r * 0.03f,
                      pal::kHighlight);
    } else {
        s.Circle(leftEye, r * 0.25f, pal::kEyeWhite, rim, r * 0.03f);
        s.Circle(rightEye, r * 0.21f, pal::kEyeWhite, rim, r * 0.03f);
        // The pupils sit to the right of the eye centres, so the bird looks the way it is facing;
        // the small white glints go on top of them.
        s.Circle(leftEye + r * Vec2(0.07f, -0.03f), r * 0.12f, pal::kPupil);
        s.Circle(rightEye + r * Vec2(0.06f, -0.03f), r * 0.1f, pal::kPupil);
        s.Circle(leftEye + r * Vec2(0.11f, 0.03f), r * 0.045f, pal::kWhite);
        s.Circle(rightEye + r * Vec2(0.1f, 0.03f), r * 0.04f, pal::kWhite);
    }
    s.Circle(c + r * Vec2(0.42f, -0.04f), r * 0.1f, pal::kCheek);
    s.Polygon({c + r * Vec2(0.7f, 0.06f), c + r * Vec2(1.1f, -0.06f), c + r * Vec2(0.7f, -0.2f)},
              pal::kBeak, pal::kBeakDark, r * 0.04f);
    // Gear goes last so that a headband or a band across the belly lies over the body.
    DrawGear(s, c, r, look);
}

// The radius and the downward shift leave room for the tallest gear. The antenna's star reaches
// 1.5 r above the centre, which is 0.54 - 0.06 = 0.48, just inside the sheet's edge at 0.5. A
// larger radius would clip it.
VectorSprite Portrait(const AgentLook& look) {
    VectorSprite sheet({1.f, 1.f}, kPortraitResolution);
    DrawAgent(sheet, {-0.02f, -0.06f}, 0.36f, look);
    return sheet;
}

// Shown at a fraction of its size, so it is rasterised coarser than the canvas units it spans.
VectorSprite NoticeNewAgent() {
    // The 600-unit side gets 420 pixels, which is 0.7 of a pixel per canvas unit.
    VectorSprite sheet({600.f, 420.f}, 420);
    sheet.Polygon(StarPoints({0.f, 0.f}, 205.f, 165.f, 12), pal::kSun, pal::kGoldDark, 8.f);
    sheet.Circle({0.f, 0.f}, 140.f, pal::kGoldLight);
    // The picture is fixed to the roster's second agent, whichever agent the notice is about, so
    // the roster needs at least two entries.
    DrawAgent(sheet, {-6.f, -8.f}, 92.f, LookOf(1));
    // A badge with a plus sign made of two crossed bars, drawn last so that it overlaps the burst.
    sheet.Circle({128.f, 110.f}, 48.f, pal::kGreen, pal::kWhite, 8.f);
    sheet.RoundedRect({128.f, 110.f}, {54.f, 16.f}, 8.f, pal::kWhite);
    sheet.RoundedRect({128.f, 110.f}, {16.f, 54.f}, 8.f, pal::kWhite);
    return sheet;
}

}  // namespace

// Coordinates are fractions of the icon's side, so the same drawing serves any pixel size. It
// shows the roster's first agent, and the sun is drawn before the bird so that the bird would
// cover it where they meet.
VectorSprite AppIcon(int pixels) {
    VectorSprite sheet({1.f, 1.f}, pixels);
    sheet.RoundedRect({0.f, 0.f}, {0.94f, 0.94f}, 0.2f, pal::kSkyBlue, pal::kBlueDark, 0.03f);
    sheet.Circle({0.24f, 0.26f}, 0.1f, pal::kSun);
    DrawAgent(sheet, {-0.04f, -0.07f}, 0.3f, LookOf(0));
    return sheet;
}

// `BuildAuthoredScene` calls this before the screens and stages are built, because they look
// sprites up by path. A new picture needs both its path constant and a line here.
void RegisterArt(engine::Host& host) {
    Register(host, sprites::kCardResults, Card({600.f, 640.f}, 48.f));
    Register(host, sprites::kCardPrivacy, Card({640.f, 800.f}, 48.f));
    Register(host, sprites::kPill, WhitePill({480.f, 96.f}));
    Register(host, sprites::kPillSmall, WhitePill({260.f, 64.f}));
    Register(host, sprites::kBar, WhitePill({220.f, 20.f}));
    Register(host, sprites::kConfetti, WhitePill({28.f, 14.f}));
    VectorSprite star = Sheet({40.f, 40.f});
    star.Polygon(StarPoints({0.f, 0.f}, 20.f, 8.f, 5), pal::kWhite);
    Register(host, sprites::kStar, star);
    Register(host, sprites::kHalo, Halo());
    Register(host, sprites::kCloud, Cloud());

    Register(host, sprites::kButtonPlay, PlayButton());
    Register(host, sprites::kButtonBuy, BuyButton());
    Register(host, sprites::kButtonLocked, LockedButton());
    Register(host, sprites::kButtonGreen, ChunkyPill({300.f, 110.f}, pal::kGreen, pal::kGreenDark));
    Register(host, sprites::kButtonHome, HomeButton());
    Register(host, sprites::kButtonShare, ShareButton());
    Register(host, sprites::kButtonLeaderboard, LeaderboardButton());
    Register(host, sprites::kButtonAchievements, AchievementsButton());
    Register(host, sprites::kButtonSettings, SettingsButton());
    Register(host, sprites::kButtonPause, PauseButton());
    Register(host, sprites::kButtonPanelClose, PanelCloseButton());
    Register(host, sprites::kArrowLeft, ArrowButton(false));
    Register(host, sprites::kArrowRight, ArrowButton(true));
    Register(host, sprites::kCheckOn, CheckBox(true));
    Register(host, sprites::kCheckOff, CheckBox(false));
    // Both dots have the same shape and carry their colour in the picture: the unlit one is white
    // at 0.3 alpha, so whatever is behind it shows through.
    Register(host, sprites::kDotLit, Dot(pal::kSun));
    Register(host, sprites::kDotOff, Dot(Color(1.f, 1.f, 1.f, 0.3f)));

    Register(host, sprites::kCoin, Coin());
    Register(host, sprites::kIconSpeed, SpeedIcon());
    Register(host, sprites::kIconNoInternet, NoInternetIcon());
    Register(host, sprites::kIconVideo, VideoIcon());
    Register(host, sprites::kIconCoins, CoinsIcon());
    Register(host, sprites::kIconShield, ShieldIcon());
    Register(host, sprites::kTrophy, Trophy());
    Register(host, sprites::kNoticeNewAgent, NoticeNewAgent());
    Register(host, sprites::kHintTap, HintTap());
    Register(host, sprites::kHintDoubleTap, HintDoubleTap());

    // Portraits are stored by roster index, so reordering the roster changes which bird each index
    // shows. The loop follows the roster's size and needs no edit when an agent is added.
    for (size_t i = 0; i < roster::kAgents.size(); ++i) {
        Register(host, sprites::AgentPortrait(int(i)), Portrait(LookOf(i)));
    }
    // Skin pictures are drawn elsewhere but go into the same resources, so this one call has to
    // stay for the skin screens to find them.
    skin_sprites::RegisterSkinArt(host.resources());
}

}  // namespace scene

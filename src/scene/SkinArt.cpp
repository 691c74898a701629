/*
 * Draws a picture of each skin's bird, plus the slots, padlock, gift and buttons of the skin
 * screens, and stores them rasterised as sprite resources. For each profile in kSkins, a one-unit
 * sheet is painted from back to front: things behind the body, body, eyes, beak, hat. Each of
 * these steps picks its shapes from the profile's fields, and later shapes cover earlier ones, so
 * the order is part of the look. The steps draw through a Pen that scales bird units to the sheet,
 * which lets the skins button reuse them for a small bird. RegisterSkinArt has to run before a
 * screen asks for these paths.
 */
#include "scene/SkinArt.h"

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/Palette.h"
#include "scene/SkinRoster.h"

#include <cmath>
#include <vector>

namespace scene::skin_sprites {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
using namespace scene::skins;
namespace pal = palette;

constexpr int kSkinResolution = 256;
// The bird's centre and radius inside its one-unit picture.
constexpr Vec2 kCentre{-0.02f, -0.07f};
// The bird sits off-centre, with 0.43 units of sheet below its centre and 0.57 above. The glow,
// 1.32 radii wide, therefore stays whole only up to a radius of about 0.325; check such reaches
// when changing the radius or adding shapes.
constexpr float kRadius = kBirdRadius;

// Blends only red, green and blue; the result keeps the alpha of `a`. A `t` of 0 gives `a` and 1
// gives `b`.
Color Mix(const Color& a, const Color& b, float t) {
    return Color(glm::mix(glm::vec3(a), glm::vec3(b), t), a.a);
}

// Angles run counter-clockwise from the positive x axis, with y upwards: 0 is right and 90 is
// straight up.
Vec2 Polar(Vec2 centre, float radius, float degrees) {
    const float r = glm::radians(degrees);
    return centre + radius * Vec2(std::cos(r), std::sin(r));
}

// Lists two corners per tip, alternately on the outer and inner radius, starting with a tip
// pointing up. Five tips give ten corners 36 degrees apart: 90 outer, 126 inner, 162 outer and so
// on.
std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int tips) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        points.push_back(
            Polar(centre, i % 2 == 0 ? outer : inner, 90.f + 180.f * float(i) / float(tips)));
    }
    return points;
}

// Draws in bird units: `p` is a point with the bird's centre at the origin and its radius 1.
struct Pen {
    // The pen refers to the sheet and does not own it, so the sheet must outlive the pen. Drawing
    // works through a const pen because the constness does not extend to the sheet.
    VectorSprite& s;
    Vec2 c;
    float r;

    Vec2 At(Vec2 p) const { return c + r * p; }
    // Radii and line widths are scaled along with positions, so outlines keep their proportion at
    // any bird size. The defaults, a clear line of width 0, mean no outline.
    void Circle(Vec2 p, float radius, const Color& fill, const Color& line = Color(0.f),
                float width = 0.f) const {
        s.Circle(At(p), r * radius, fill, line, r * width);
    }
    // The angle comes before the outline here, while the sheet's own call takes it last. A caller
    // that wants an outline on an upright shape must pass 0 for the angle first.
    void Rect(Vec2 p, Vec2 size, float corner, const Color& fill, float degrees = 0.f,
              const Color& line = Color(0.f), float width = 0.f) const {
        s.RoundedRect(At(p), r * size, r * corner, fill, line, r * width, degrees);
    }
    // The points are taken by value because they are converted in place before being handed on.
    void Poly(std::vector<Vec2> points, const Color& fill, const Color& line = Color(0.f),
              float width = 0.f) const {
        for (Vec2& point : points) {
            point = At(point);
        }
        s.Polygon(std::move(points), fill, line, r * width);
    }
};

// The outline follows the skin: its wing colour taken 45 percent of the way to ink.
Color Rim(const SkinProfile& skin) {
    return Mix(skin.wing, pal::kInk, 0.45f);
}

// Behind the body: capes, flames and glows, and the tail.
void DrawBehind(const Pen& pen, const SkinProfile& skin) {
    // An extra is drawn in the layer where it belongs: these three here, stripes and spots in
    // DrawBody, and the mustache, scarf and bowtie in DrawBeak. The default branches pass over the
    // ones drawn elsewhere, so a new extra needs a case in one of the three.
    switch (skin.extra) {
        case Extra::Glow:
            pen.Circle({0.f, 0.f}, 1.32f, Color(1.f, 0.95f, 0.6f, 0.35f));
            break;
        case Extra::Flame:
            // Three tongues at heights 0.45, 0.05 and -0.35, with tips at x = -1.45, -1.35 and
            // -1.25. Their bases at x = -0.6 end up under the body.
            for (int i = 0; i < 3; ++i) {
                const float y = 0.45f - 0.4f * float(i);
                pen.Poly(
                    {{-0.6f, y + 0.2f}, {-1.45f + 0.1f * float(i), y + 0.05f}, {-0.6f, y - 0.25f}},
                    i == 1 ? pal::kSun : pal::kOrange);
            }
            break;
        case Extra::Cape:
            pen.Poly({{-0.2f, 0.55f}, {-1.3f, -0.2f}, {-1.05f, -0.75f}, {-0.1f, -0.5f}}, pal::kRed,
                     Mix(pal::kRed, pal::kInk, 0.4f), 0.05f);
            break;
        default:
            break;
    }
    const Color rim = Rim(skin);
    // The two tail feathers come after the cape or flames so that they lie on top, and their inner
    // ends are covered later by the body.
    pen.Rect({-0.92f, 0.14f}, {0.5f, 0.22f}, 0.11f, skin.wing, 25.f, rim, 0.05f);
    pen.Rect({-0.95f, -0.1f}, {0.46f, 0.2f}, 0.1f, skin.wing, -5.f, rim, 0.05f);
}

void DrawBody(const Pen& pen, const SkinProfile& skin) {
    const Color rim = Rim(skin);
    // Each shape pairs an outlined body with a plain belly patch on its lower front. There is no
    // default, so a body kind added to the enum without a case here would leave a bird with only
    // its markings and wing.
    switch (skin.shape) {
        case Body::Round:
            pen.Circle({0.f, 0.f}, 1.f, skin.body, rim, 0.07f);
            pen.Circle({0.12f, -0.34f}, 0.56f, skin.belly);
            break;
        case Body::Egg:
            // The corner of 0.88 is almost half the width of 1.8, which makes the ends nearly
            // round. The chunky body's 0.62 keeps flatter sides.
            pen.Rect({0.f, 0.02f}, {1.8f, 2.1f}, 0.88f, skin.body, 0.f, rim, 0.07f);
            pen.Rect({0.14f, -0.38f}, {1.05f, 1.05f}, 0.52f, skin.belly);
            break;
        case Body::Chunky:
            pen.Rect({0.f, 0.f}, {2.1f, 1.85f}, 0.62f, skin.body, 0.f, rim, 0.07f);
            pen.Rect({0.16f, -0.36f}, {1.25f, 0.9f}, 0.4f, skin.belly);
            break;
    }
    switch (skin.extra) {
        case Extra::Stripes:
            for (float x : {-0.55f, -0.15f, 0.25f}) {
                pen.Rect({x, 0.35f}, {0.16f, 0.6f}, 0.08f, skin.wing, -12.f);
            }
            break;
        case Extra::Spots:
            for (Vec2 p : {Vec2(-0.5f, 0.45f), Vec2(-0.1f, 0.72f), Vec2(-0.62f, -0.05f),
                           Vec2(0.55f, -0.55f)}) {
                pen.Circle(p, 0.12f, skin.wing);
            }
            break;
        default:
            break;
    }
    // The wing is drawn after the stripes and spots so that it lies over them.
    pen.Rect({-0.48f, -0.12f}, {0.58f, 0.42f}, 0.2f, skin.wing, -20.f, rim, 0.05f);
}

void DrawEyes(const Pen& pen, const SkinProfile& skin) {
    const Color rim = Rim(skin);
    // The bird faces right, towards its beak. The far eye, `right`, gets smaller radii than `left`
    // in each two-eyed style.
    const Vec2 left{0.06f, 0.28f};
    const Vec2 right{0.52f, 0.28f};
    switch (skin.eyes) {
        case Eyes::Wide:
        case Eyes::Angry:
        case Eyes::Stars:
            pen.Circle(left, 0.25f, pal::kEyeWhite, rim, 0.03f);
            pen.Circle(right, 0.21f, pal::kEyeWhite, rim, 0.03f);
            // Star eyes share the whites with the two other styles but leave the switch here,
            // before the round pupils and glints would be painted over the stars.
            if (skin.eyes == Eyes::Stars) {
                pen.Poly(Star(left, 0.17f, 0.07f, 5), pal::kSun);
                pen.Poly(Star(right, 0.14f, 0.06f, 5), pal::kSun);
                break;
            }
            // Pupils are shifted towards the beak so that the bird looks ahead, and the glints go
            // on top of them.
            pen.Circle(left + Vec2(0.07f, -0.03f), 0.12f, pal::kPupil);
            pen.Circle(right + Vec2(0.06f, -0.03f), 0.1f, pal::kPupil);
            pen.Circle(left + Vec2(0.11f, 0.03f), 0.045f, pal::kWhite);
            pen.Circle(right + Vec2(0.1f, 0.03f), 0.04f, pal::kWhite);
            if (skin.eyes == Eyes::Angry) {
                pen.Rect(left + Vec2(0.02f, 0.22f), {0.36f, 0.09f}, 0.04f, rim, -18.f);
                pen.Rect(right + Vec2(0.f, 0.2f), {0.3f, 0.09f}, 0.04f, rim, 18.f);
            }
            break;
        case Eyes::Sleepy:
            // The near eye spans y = 0.05 to 0.51, and its lid, in the body's colour, covers 0.27
            // to 0.51. The pupil sits lower than in the open styles so that part of it still
            // shows.
            pen.Circle(left, 0.23f, pal::kEyeWhite, rim, 0.03f);
            pen.Circle(right, 0.19f, pal::kEyeWhite, rim, 0.03f);
            pen.Circle(left + Vec2(0.06f, -0.06f), 0.11f, pal::kPupil);
            pen.Circle(right + Vec2(0.05f, -0.06f), 0.09f, pal::kPupil);
            // Heavy lids over the top half.
            pen.Rect(left + Vec2(0.f, 0.11f), {0.5f, 0.24f}, 0.1f, skin.body);
            pen.Rect(right + Vec2(0.f, 0.1f), {0.42f, 0.2f}, 0.09f, skin.body);
            break;
        case Eyes::Shades:
            // The bar joins the two lenses, and the last small shape is a reflection. No whites or
            // pupils are needed because the lenses stand in for the eyes.
            pen.Rect({0.29f, 0.32f}, {0.5f, 0.07f}, 0.03f, pal::kPupil);
            pen.Rect(left + Vec2(0.f, -0.02f), {0.42f, 0.3f}, 0.12f, pal::kPupil);
            pen.Rect(right + Vec2(0.f, -0.02f), {0.36f, 0.3f}, 0.12f, pal::kPupil);
            pen.Rect(left + Vec2(-0.08f, 0.04f), {0.14f, 0.06f}, 0.03f, pal::kHighlight);
            break;
        case Eyes::Cyclops:
            // One eye at x = 0.3, about midway between the usual two at 0.06 and 0.52, built up
            // from white, iris, pupil and glint.
            pen.Circle({0.3f, 0.3f}, 0.33f, pal::kEyeWhite, rim, 0.04f);
            pen.Circle({0.38f, 0.27f}, 0.17f, pal::Hex(0x2FD1C5));
            pen.Circle({0.4f, 0.27f}, 0.08f, pal::kPupil);
            pen.Circle({0.45f, 0.34f}, 0.05f, pal::kWhite);
            break;
    }
    // The cheek lies outside the switch, so it appears with every eye style.
    pen.Circle({0.42f, -0.04f}, 0.1f, pal::kCheek);
}

// Besides the beak, this draws the extras worn in front. Beaks start at about x = 0.7, inside the
// round body's edge at 1, so that no gap opens between them.
void DrawBeak(const Pen& pen, const SkinProfile& skin) {
    switch (skin.beak) {
        case Beak::Short:
            pen.Poly({{0.7f, 0.06f}, {1.1f, -0.06f}, {0.7f, -0.2f}}, pal::kBeak, pal::kBeakDark,
                     0.04f);
            break;
        case Beak::Long:
            pen.Poly({{0.7f, 0.06f}, {1.38f, -0.1f}, {0.7f, -0.2f}}, pal::kBeak, pal::kBeakDark,
                     0.04f);
            break;
        case Beak::Hooked:
            pen.Poly(
                {{0.68f, 0.1f}, {1.05f, 0.04f}, {1.12f, -0.22f}, {0.98f, -0.12f}, {0.7f, -0.18f}},
                pal::kGoldLight, pal::kGoldDark, 0.04f);
            break;
        case Beak::Duck:
            pen.Rect({0.92f, -0.04f}, {0.5f, 0.2f}, 0.1f, pal::kBeak, 0.f, pal::kBeakDark, 0.04f);
            pen.Rect({0.9f, -0.17f}, {0.44f, 0.14f}, 0.07f, pal::kBeakDark);
            break;
    }
    switch (skin.extra) {
        case Extra::Mustache:
            // The halves tilt opposite ways and meet near x = 0.77, over the beak, which is why
            // they are drawn after it.
            pen.Rect({0.6f, -0.28f}, {0.36f, 0.12f}, 0.06f, pal::kInk, 15.f);
            pen.Rect({0.94f, -0.28f}, {0.36f, 0.12f}, 0.06f, pal::kInk, -15.f);
            break;
        case Extra::Scarf:
            pen.Rect({0.05f, -0.7f}, {1.5f, 0.24f}, 0.12f, pal::kRed);
            pen.Rect({-0.45f, -0.95f}, {0.22f, 0.45f}, 0.1f, pal::kRed, 15.f);
            break;
        case Extra::Bowtie:
            // Two triangles share the corner at (0.1, -0.72), and the knot covers the point where
            // they touch.
            pen.Poly({{0.1f, -0.72f}, {-0.25f, -0.55f}, {-0.25f, -0.9f}}, pal::kRed);
            pen.Poly({{0.1f, -0.72f}, {0.45f, -0.55f}, {0.45f, -0.9f}}, pal::kRed);
            pen.Circle({0.1f, -0.72f}, 0.09f, pal::kRedDark);
            break;
        default:
            break;
    }
}

// The round body's top is at y = 1, and hats start lower than that to sit on the head without a
// gap. The halo is the exception and floats above it. This is the last layer, so a hat covers
// whatever it overlaps.
void DrawHat(const Pen& pen, const SkinProfile& skin) {
    const Color dark = Rim(skin);
    switch (skin.hat) {
        case Hat::None:
            break;
        case Hat::Tuft:
            pen.Circle({-0.12f, 0.98f}, 0.16f, skin.wing);
            pen.Circle({0.1f, 1.02f}, 0.12f, skin.wing);
            break;
        case Hat::Crown:
            pen.Poly({{-0.42f, 0.78f},
                      {-0.46f, 1.28f},
                      {-0.22f, 1.05f},
                      {0.f, 1.36f},
                      {0.22f, 1.05f},
                      {0.46f, 1.28f},
                      {0.42f, 0.78f}},
                     pal::kGold, pal::kGoldDark, 0.05f);
            pen.Circle({0.f, 0.95f}, 0.08f, pal::kRed);
            break;
        case Hat::TopHat:
            pen.Rect({0.f, 0.88f}, {1.1f, 0.14f}, 0.06f, pal::kInk);
            pen.Rect({0.f, 1.2f}, {0.66f, 0.6f}, 0.08f, pal::kInk);
            // The band spans y = 0.94 to 1.06 and is as wide as the hat, so it has to follow the
            // black shape it crosses.
            pen.Rect({0.f, 1.0f}, {0.66f, 0.12f}, 0.02f, pal::kRed);
            break;
        case Hat::Cap:
            pen.Rect({-0.02f, 0.85f}, {1.1f, 0.5f}, 0.25f, pal::kBlue);
            pen.Rect({0.55f, 0.74f}, {0.62f, 0.12f}, 0.06f, pal::kBlueDark);
            break;
        case Hat::Horns:
            pen.Poly({{-0.5f, 0.7f}, {-0.95f, 1.25f}, {-0.3f, 0.85f}}, pal::kWhite, pal::kGrey,
                     0.04f);
            pen.Poly({{0.5f, 0.7f}, {0.95f, 1.25f}, {0.3f, 0.85f}}, pal::kWhite, pal::kGrey, 0.04f);
            pen.Rect({0.f, 0.82f}, {1.2f, 0.26f}, 0.1f, pal::kGreyDark);
            break;
        case Hat::Halo:
            // A clear fill with a gold outline leaves an open ring.
            pen.Rect({0.f, 1.2f}, {0.9f, 0.22f}, 0.11f, Color(0.f), 0.f, pal::kGold, 0.07f);
            break;
        case Hat::Mohawk:
            for (int i = 0; i < 4; ++i) {
                // The spikes stand at x = -0.45, -0.18, 0.09 and 0.36. Each base is 0.28 wide
                // against a step of 0.27, so neighbours just overlap and form one crest, pink and
                // yellow in turn.
                const float x = -0.45f + 0.27f * float(i);
                pen.Poly({{x - 0.14f, 0.86f}, {x + 0.04f, 1.32f}, {x + 0.14f, 0.86f}},
                         i % 2 == 0 ? pal::kPink : pal::kSun);
            }
            break;
        case Hat::Party:
            pen.Poly({{-0.35f, 0.82f}, {0.05f, 1.48f}, {0.38f, 0.8f}}, pal::kSkyBlue,
                     pal::kBlueDark, 0.04f);
            pen.Circle({0.05f, 1.5f}, 0.1f, pal::kSun);
            pen.Circle({0.f, 1.05f}, 0.07f, pal::kWhite);
            break;
        case Hat::Headphones:
            pen.Rect({0.f, 0.92f}, {1.7f, 0.16f}, 0.08f, pal::kInk, 0.f);
            pen.Rect({-0.86f, 0.5f}, {0.26f, 0.5f}, 0.12f, pal::kRed);
            pen.Rect({0.86f, 0.5f}, {0.26f, 0.5f}, 0.12f, pal::kRed);
            break;
        case Hat::Helmet:
            pen.Rect({0.f, 0.82f}, {1.5f, 0.5f}, 0.24f, pal::kGreyDark);
            pen.Rect({0.f, 1.2f}, {0.06f, 0.36f}, 0.03f, pal::kInk);
            pen.Circle({0.f, 1.4f}, 0.09f, pal::kRed);
            break;
        case Hat::Flower:
            // Five petals sit 72 degrees apart around the flower's middle, which is painted
            // afterwards to cover their inner edges.
            for (int petal = 0; petal < 5; ++petal) {
                pen.Circle(Polar({-0.25f, 0.95f}, 0.13f, 72.f * float(petal)), 0.1f, pal::kWhite);
            }
            pen.Circle({-0.25f, 0.95f}, 0.08f, pal::kSun);
            break;
        case Hat::Wizard:
            // The hat takes the wing colour and so changes with the skin. Its tip, at 1.62, is the
            // highest corner among the hats and needs the most room above the bird.
            pen.Poly({{-0.6f, 0.8f}, {-0.15f, 1.62f}, {0.6f, 0.8f}}, skin.wing, dark, 0.04f);
            pen.Poly(Star({0.f, 1.05f}, 0.13f, 0.05f, 5), pal::kSun);
            break;
    }
}

VectorSprite Picture(const SkinProfile& skin) {
    VectorSprite sheet({1.f, 1.f}, kSkinResolution);
    const Pen pen{sheet, kCentre, kRadius};
    // The calls run from back to front; swapping two would, for instance, put the body over the
    // eyes.
    DrawBehind(pen, skin);
    DrawBody(pen, skin);
    DrawEyes(pen, skin);
    DrawBeak(pen, skin);
    DrawHat(pen, skin);
    return sheet;
}

// A square slot with a darker lip; white, so the shop tints it.
VectorSprite Slot(bool locked) {
    VectorSprite sheet({160.f, 160.f}, 160);
    // The lip spans y = -78 to 70 and the face -70 to 78, leaving a margin of 2 inside the
    // 160-unit sheet. A locked slot differs only in its greyer face.
    sheet.RoundedRect({0.f, -4.f}, {152.f, 148.f}, 30.f, Color(0.78f, 0.8f, 0.86f, 1.f));
    sheet.RoundedRect({0.f, 4.f}, {152.f, 148.f}, 30.f, locked ? pal::kButtonLip : pal::kWhite);
    return sheet;
}

VectorSprite Padlock() {
    VectorSprite sheet({80.f, 80.f}, 80);
    sheet.RoundedRect({0.f, 10.f}, {44.f, 50.f}, 22.f, pal::kLockBody);
    sheet.RoundedRect({0.f, 10.f}, {26.f, 32.f}, 13.f, Color(0.f));
    // The shackle's opening is painted white, not cut out, so it stays white on any background.
    // The lock body comes next and covers the shackle's lower end.
    sheet.RoundedRect({0.f, 10.f}, {24.f, 30.f}, 12.f, pal::kWhite);
    sheet.RoundedRect({0.f, -14.f}, {60.f, 42.f}, 8.f, pal::kLockBody);
    sheet.Circle({0.f, -11.f}, 6.f, pal::kWhite);
    return sheet;
}

// Positions, sizes, corners and outlines are all fractions of `s` around `c`, so one drawing
// serves the one-unit gift and the button's gift at 80, whose lid is 73.6 wide.
void DrawGift(VectorSprite& sheet, Vec2 c, float s) {
    sheet.RoundedRect(c + s * Vec2(0.f, -0.12f), s * Vec2(0.8f, 0.62f), s * 0.06f, pal::kRed,
                      pal::kRedDark, s * 0.03f);
    sheet.RoundedRect(c + s * Vec2(0.f, 0.24f), s * Vec2(0.92f, 0.2f), s * 0.05f, pal::kRed,
                      pal::kRedDark, s * 0.03f);
    sheet.RoundedRect(c + s * Vec2(0.f, 0.f), s * Vec2(0.16f, 0.86f), s * 0.02f, pal::kSun);
    sheet.Circle(c + s * Vec2(-0.14f, 0.42f), s * 0.12f, pal::kSun, pal::kGoldDark, s * 0.025f);
    sheet.Circle(c + s * Vec2(0.14f, 0.42f), s * 0.12f, pal::kSun, pal::kGoldDark, s * 0.025f);
}

VectorSprite Gift() {
    VectorSprite sheet({1.f, 1.f}, 320);
    // The loops reach 0.54 above the gift's centre, past the sheet's edge at 0.5. Moving the gift
    // down by 0.05 brings them to 0.49, while its foot goes to -0.48.
    DrawGift(sheet, {0.f, -0.05f}, 1.f);
    return sheet;
}

// Round buttons with a face over a darker lip.
VectorSprite RoundButton(const Color& face, const Color& lip) {
    VectorSprite sheet({120.f, 120.f}, 120);
    // Radius 57 moved by 3 each way touches the sheet's edges at 60, so a larger offset needs a
    // smaller radius.
    sheet.Circle({0.f, -3.f}, 57.f, lip);
    sheet.Circle({0.f, 3.f}, 57.f, face);
    return sheet;
}

VectorSprite SkinsButton() {
    VectorSprite sheet = RoundButton(pal::kPink, pal::Hex(0xE0559B));
    // A bird of radius 30 wearing the first skin, so kSkins must not be empty. The tail and hat
    // layers are left out, which keeps it within the round face.
    const Pen pen{sheet, {-2.f, 0.f}, 30.f};
    DrawBody(pen, kSkins[0]);
    DrawEyes(pen, kSkins[0]);
    DrawBeak(pen, kSkins[0]);
    return sheet;
}

VectorSprite GiftButton() {
    VectorSprite sheet({300.f, 110.f}, 300);
    // Height 98 with corners of 49 gives half-round ends, and the offsets of 6 fill the 110-unit
    // sheet. The gift is placed at the left, which leaves the right side free for text.
    sheet.RoundedRect({0.f, -6.f}, {300.f, 98.f}, 49.f, pal::Hex(0xD0671A));
    sheet.RoundedRect({0.f, 6.f}, {300.f, 98.f}, 49.f, pal::kOrange);
    DrawGift(sheet, {-100.f, 6.f}, 80.f);
    return sheet;
}

VectorSprite RouletteButton() {
    VectorSprite sheet({300.f, 110.f}, 300);
    sheet.RoundedRect({0.f, -6.f}, {300.f, 98.f}, 49.f, pal::Hex(0x6A45D6));
    sheet.RoundedRect({0.f, 6.f}, {300.f, 98.f}, 49.f, pal::kPurple);
    // The wheel's centre is raised by 6 to match the raised face, and its place on the left
    // matters to RouletteScreen.cpp, which puts the price to the right of it.
    const Vec2 c{-100.f, 6.f};
    sheet.Circle(c, 36.f, pal::kWhite);
    // Six wedges of 30 degrees start every 60, so the white disc shows between them as the other
    // six: red from 0 to 30, white to 60, yellow from 60 to 90. They stop at 32 of 36 units and
    // leave a white rim.
    for (int i = 0; i < 6; ++i) {
        const float a = 60.f * float(i);
        sheet.Polygon({c, Polar(c, 32.f, a), Polar(c, 32.f, a + 30.f)},
                      i % 2 == 0 ? pal::kRed : pal::kSun);
    }
    sheet.Circle(c, 8.f, pal::kInk);
    return sheet;
}

VectorSprite BackButton() {
    VectorSprite sheet = RoundButton(pal::kButtonFace, pal::kButtonLip);
    // The head's base at x = 10 overlaps the shaft, which spans -1 to 29. Both are centred on y =
    // 3, the middle of the raised face.
    sheet.Polygon({{-26.f, 3.f}, {10.f, 33.f}, {10.f, -27.f}}, pal::kInk);
    sheet.RoundedRect({14.f, 3.f}, {30.f, 22.f}, 6.f, pal::kInk);
    return sheet;
}

void Add(engine::Resources& resources, const std::string& path, const VectorSprite& art) {
    resources.Add<engine::Sprite>(path, art.Rasterise());
}

}  // namespace

void RegisterSkinArt(engine::Resources& resources) {
    // The index in kSkins becomes part of the sprite's path through Skin(i), and the screens use
    // the same index to find it. Reordering the roster therefore changes which picture an index
    // shows.
    for (size_t i = 0; i < kSkins.size(); ++i) {
        Add(resources, Skin(int(i)), Picture(kSkins[i]));
    }
    Add(resources, kSlotUnlocked, Slot(false));
    Add(resources, kSlotLocked, Slot(true));
    Add(resources, kPadlock, Padlock());
    Add(resources, kGift, Gift());
    Add(resources, kButtonRoulette, RouletteButton());
    Add(resources, kButtonGift, GiftButton());
    Add(resources, kButtonSkins, SkinsButton());
    Add(resources, kButtonBack, BackButton());
}

}  // namespace scene::skin_sprites

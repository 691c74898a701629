/*
 * Draws the stage's pictures in code as vector shapes. Each helper composes one picture in
 * coordinates measured from its middle, with later shapes lying over earlier ones, and
 * RegisterStageArt rasterises each and stores it under its path. Whatever shows these sprites
 * finds them by path, so registration has to come before the first lookup.
 */
#include "scene/StageArt.h"

#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "scene/Palette.h"

#include <string>
#include <vector>

namespace scene::stage_sprites {

namespace {

using engine::Color;
using engine::Vec2;
using engine::VectorSprite;
namespace palette = scene::palette;

// Window panes of the buildings: a shade darker than the wall once the row tints both.
constexpr Color kPane = palette::Hex(0xC9D6F2);
constexpr float kPaneSize = 0.34f;
constexpr float kPaneStep = 0.6f;

void Add(engine::Resources& resources, const char* path, const VectorSprite& art) {
    resources.Add<engine::Sprite>(path, art.Rasterise());
}

VectorSprite BarrierCap() {
    return VectorSprite({1.f, 0.6f}, 96)
        .RoundedRect({0.f, 0.f}, {1.f, 0.6f}, 0.16f, palette::kRed, palette::kRedDark, 0.07f)
        .RoundedRect({0.f, 0.12f}, {0.72f, 0.12f}, 0.06f, palette::kHighlight);
}

VectorSprite Flag() {
    return VectorSprite({1.f, 1.8f}, 96)
        .Pivot({0.5f, 0.f})
        .RoundedRect({-0.3f, -0.05f}, {0.1f, 1.6f}, 0.05f, palette::kWhite, palette::kGreyDark,
                     0.025f)
        .Polygon({{-0.26f, 0.72f}, {0.42f, 0.5f}, {-0.26f, 0.26f}}, palette::kGreen,
                 palette::kGreenDark, 0.04f)
        .Circle({-0.3f, 0.8f}, 0.09f, palette::kGold, palette::kGoldDark, 0.025f);
}

// A white wall with a grid of panes and a flat roof ledge; the city rows tint it.
VectorSprite Building(Vec2 size, int columns) {
    VectorSprite art(size, 96);
    art.RoundedRect({0.f, 0.f}, size, 0.12f, palette::kWhite);
    art.RoundedRect({0.f, size.y * 0.5f - 0.08f}, {size.x + 0.12f, 0.16f}, 0.06f, palette::kWhite);
    // Centres the columns on the wall: two start at -0.3, three at -0.6.
    const float left = -0.5f * kPaneStep * float(columns - 1);
    // Rows step down from 0.55 below the top and stop 0.5 above the bottom: a height of 3.2 gives
    // panes at 1.05, 0.45, -0.15 and -0.75, four rows.
    for (float y = size.y * 0.5f - 0.55f; y > -size.y * 0.5f + 0.5f; y -= kPaneStep) {
        for (int c = 0; c < columns; ++c) {
            art.RoundedRect({left + kPaneStep * float(c), y}, Vec2(kPaneSize), 0.06f, kPane);
        }
    }
    return art;
}

VectorSprite Particle() {
    return VectorSprite({0.3f, 0.3f}, 32).Circle({0.f, 0.f}, 0.14f, palette::kWhite);
}

// Turned by 45 degrees, the 0.2 square is about 0.28 across, which still fits the 0.3 picture.
VectorSprite ParticleTail() {
    return VectorSprite({0.3f, 0.3f}, 32)
        .RoundedRect({0.f, 0.f}, {0.2f, 0.2f}, 0.04f, palette::kWhite, Color(0.f), 0.f, 45.f);
}

}  // namespace

void RegisterStageArt(engine::Resources& resources) {
    Add(resources, kBarrierCap, BarrierCap());
    Add(resources, kFlag, Flag());
    Add(resources, kBuildingTall, Building({1.8f, 5.f}, 2));
    Add(resources, kBuildingWide, Building({2.6f, 3.2f}, 3));
    Add(resources, kBuildingTower, Building({1.4f, 6.2f}, 2));
    Add(resources, kParticle, Particle());
    Add(resources, kParticleTail, ParticleTail());
}

}  // namespace scene::stage_sprites

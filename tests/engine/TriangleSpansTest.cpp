// Triangles drawn into a software target's pixels come out as SDL's software renderer draws the
// same geometry: textured, tinted, translucent, shaded corner to corner, clipped, partly off
// the picture, mirrored, wound either way, added, with shallow edges, and two translucent halves of
// a quad that must not both blend their shared edge. Textured triangles and opaque shapes match to
// the level; a translucent untextured triangle is drawn as SDL draws one tinting a white pixel,
// which rounds its blend differently from SDL's own untextured fill by at most 2 levels.
#include "engine/render/GeometryQueue.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include "support/PixelDifference.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::GeometryQueue;

// Both drawings and the untouched background have this size, and the helpers below walk exactly
// this many pixels; corners beyond it are off the picture.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Position in pixels, place in the texture from 0 to 1, and a colour packed as Rgba does it. The
// default is opaque white, which leaves a texture's own colours unchanged.
struct Corner {
    float x = 0.f;
    float y = 0.f;
    float u = 0.f;
    float v = 0.f;
    uint32_t rgba = 0xFFFFFFFFu;
};

// The corners are taken three at a time with no index list, so six of them make two triangles. The
// cases fill the fields by position, so reordering the fields would change what the cases mean.
struct Case {
    const char* name;
    std::vector<Corner> corners;
    // 0: untextured.
    int textureSize = 24;
    // Reaches the drawing only through the texture's blend mode, so it has no effect on a case
    // with texture size 0.
    bool additive = false;
    std::optional<GeometryQueue::Clip> clip = std::nullopt;
    // The largest difference of a channel allowed.
    int tolerance = 0;
};

// Lets a failing test print the case's name; without it GoogleTest would dump the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// Red goes in the lowest byte and alpha in the highest: Rgba(40, 200, 90, 255) gives 0xFF5AC828.
// On a little-endian machine the bytes then lie in memory as red, green, blue, alpha, the layout
// of SDL_Color that DrawnBySdl casts to.
uint32_t Rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(a) << 24);
}

// A picture with clear, opaque and translucent texels.
std::shared_ptr<engine::Texture> Picture(int size, bool additive) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 random(17);
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < 4 * size; x += 4) {
            // Rows are found by the pitch, since a surface may pad them beyond 4 * size bytes.
            uint8_t* texel = bytes + y * surface->pitch + x;
            for (int k = 0; k < 3; ++k) {
                texel[k] = static_cast<uint8_t>(random());
            }
            const unsigned kind = random() % 3;
            // Clear texels keep their random colour, so a drawer that let it leak through alpha 0
            // would show up as a difference.
            texel[3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(random());
        }
    }
    auto texture = engine::Texture::FromSurface(surface);
    texture->SetBlend(additive ? engine::Texture::Blend::Additive : engine::Texture::Blend::Alpha);
    return texture;
}

// Gives each target the same noisy start, because the generator is seeded afresh on each call. The
// two drawings and the untouched copy can therefore be compared pixel by pixel, and the blending
// is tried over many different colours.
void FillBackground(engine::RenderTarget& target) {
    SDL_Surface* surface = target.surface();
    std::mt19937 random(5);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) {
            row[x] = random() & 0x00FFFFFFu;
        }
    }
}

// Copies the rows without padding, so pixel (x, y) is at y * kWidth + x whatever the pitch. The
// top byte is masked off, which limits the comparison to the three colour channels.
std::vector<uint32_t> Pixels(const engine::RenderTarget& target) {
    const SDL_Surface* surface = target.surface();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) {
            pixels.push_back(row[x] & 0x00FFFFFFu);
        }
    }
    return pixels;
}

// Both ways of drawing take their vertices from here, so a difference between them cannot come
// from the input.
std::vector<GeometryQueue::Vertex> Vertices(const Case& c) {
    std::vector<GeometryQueue::Vertex> vertices;
    for (const Corner& corner : c.corners) {
        vertices.push_back({{corner.x, corner.y}, corner.rgba, {corner.u, corner.v}});
    }
    return vertices;
}

// The geometry as SDL's software renderer draws it.
std::vector<uint32_t> DrawnBySdl(const Case& c, engine::Texture* texture) {
    auto target = engine::RenderTarget::Software(kWidth, kHeight);
    FillBackground(*target);
    SDL_Renderer* renderer = target->renderer();
    // Matters for the untextured cases only: SDL blends textured geometry by the texture's own
    // mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (c.clip) {
        const SDL_Rect rect{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
        SDL_RenderSetClipRect(renderer, &rect);
    }
    const std::vector<GeometryQueue::Vertex> v = Vertices(c);
    // Position, colour and texture place are interleaved in one vertex, so the three pointers into
    // the first vertex all advance by the size of the whole struct.
    constexpr int kStride = sizeof(GeometryQueue::Vertex);
    EXPECT_EQ(
        SDL_RenderGeometryRaw(renderer, texture ? texture->For(*target) : nullptr, &v[0].pixel.x,
                              kStride, reinterpret_cast<const SDL_Color*>(&v[0].color), kStride,
                              &v[0].uv.x, kStride, static_cast<int>(v.size()), nullptr, 0, 0),
        0)
        << SDL_GetError();
    // SDL may still hold the geometry in its command queue; the surface is read directly
    // afterwards and could otherwise show only the background.
    SDL_RenderFlush(renderer);
    return Pixels(*target);
}

// The geometry through the game's queue, drawn into the target's pixels.
std::vector<uint32_t> DrawnIntoPixels(const Case& c, engine::Texture* texture) {
    auto target = engine::RenderTarget::Software(kWidth, kHeight);
    FillBackground(*target);
    GeometryQueue& queue = target->queue();
    // The queue covers the whole target, and the case's clip is set before the triangles are
    // added. The pixels are read only after Submit.
    queue.Begin(*target, {0, 0, kWidth, kHeight});
    queue.SetClip(c.clip);
    queue.Add(texture, Vertices(c));
    queue.Submit();
    return Pixels(*target);
}

class TriangleSpansTest : public ::testing::TestWithParam<Case> {};

// Draws the case by SDL and through the queue over equal backgrounds, then compares the two
// results with each other and with an untouched background, which tells the pixels each of them
// changed.
TEST_P(TriangleSpansTest, DrawsWhatSdlDraws) {
    const Case& c = GetParam();
    // One texture serves both drawings; a null one means untextured on either side.
    const auto texture = c.textureSize > 0 ? Picture(c.textureSize, c.additive) : nullptr;
    const std::vector<uint32_t> expected = DrawnBySdl(c, texture.get());
    const std::vector<uint32_t> drawn = DrawnIntoPixels(c, texture.get());
    auto background = engine::RenderTarget::Software(kWidth, kHeight);
    FillBackground(*background);
    const std::vector<uint32_t> before = Pixels(*background);

    int worst = 0;
    int changed = 0;
    int covered = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        worst = std::max(worst, support::ChannelDifference(drawn[i], expected[i]));
        changed += drawn[i] != before[i];
        // Counts pixels that one drawing changed and the other left alone. With a background level
        // of 5, a drawn 5 and an expected 6 differ by 1, which a tolerance of 2 would accept, yet
        // the pixel counts here. Touching is judged by colour, so a pixel painted in its old
        // colour counts as untouched.
        covered += (drawn[i] != before[i]) != (expected[i] != before[i]);
    }
    EXPECT_LE(worst, c.tolerance) << "the largest difference of a channel";
    // Two empty pictures would agree perfectly, so a case must also change something.
    EXPECT_GT(changed, 0) << "nothing was drawn";
    EXPECT_EQ(covered, 0) << "pixels touched by one and not the other";
}

// After the corners come texture size, additive, clip and tolerance, so a case that needs a later
// field spells out the earlier ones: "clipped" gives 24 and false to reach its clip, which keeps x
// 25 to 94 and y 30 to 79. Only "solid_translucent" allows a difference. The names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Triangles, TriangleSpansTest,
    testing::Values(
        Case{"textured", {{10, 10, 0, 0}, {150, 30, 1, 0}, {40, 110, 0, 1}}},
        Case{"tinted",
             {{12, 100, 0, 1, Rgba(200, 90, 30, 255)},
              {140, 20, 1, 0, Rgba(200, 90, 30, 255)},
              {150, 110, 1, 1, Rgba(200, 90, 30, 255)}}},
        Case{"translucent",
             {{5, 5, 0, 0, Rgba(255, 255, 255, 120)},
              {120, 10, 1, 0, Rgba(255, 255, 255, 120)},
              {60, 115, 0.5f, 1, Rgba(255, 255, 255, 120)}}},
        Case{"shaded",
             {{20, 15, 0, 0, Rgba(255, 0, 0, 255)},
              {150, 50, 1, 0.3f, Rgba(0, 255, 40, 90)},
              {70, 118, 0.2f, 1, Rgba(10, 30, 255, 200)}}},
        Case{"clipped",
             {{0, 0, 0, 0}, {160, 20, 1, 0}, {30, 120, 0, 1}},
             24,
             false,
             GeometryQueue::Clip{25, 30, 70, 50}},
        Case{"partly_off_the_picture",
             {{-60.7f, -20.2f, 0, 0}, {130.5f, 40.9f, 1, 0.5f}, {20.3f, 190.6f, 0.3f, 1}}},
        Case{"mirrored", {{150, 10, 0, 0}, {10, 12, 1, 0}, {80, 115, 0.5f, 1}}},
        Case{"mirrored_up_and_down", {{20, 110, 0.1f, 0}, {140, 100, 0.9f, 0}, {90, 8, 0.4f, 1}}},
        Case{"wound_the_other_way", {{10, 10, 0, 0}, {40, 110, 0, 1}, {150, 30, 1, 0}}},
        Case{"added",
             {{15, 20, 0, 0, Rgba(255, 200, 120, 180)},
              {145, 25, 1, 0, Rgba(255, 200, 120, 180)},
              {80, 110, 1, 1, Rgba(255, 200, 120, 180)}},
             24,
             true},
        Case{"sliver", {{3, 60, 0, 0}, {157, 61, 1, 0.5f}, {80, 63, 0.5f, 1}}},
        // Rows that start several pixels right of the row above, then left of it.
        Case{"shallow_left_edges", {{5, 10, 0, 0}, {155, 15, 1, 0.2f}, {60, 110, 0.3f, 1}}},
        Case{"shallow_left_edges_going_back",
             {{140, 5, 0, 0.1f}, {150, 100, 1, 1}, {10, 60, 0.2f, 0.9f}}},
        Case{"sprite_a_pixel_off_a_rectangle",
             {{40, 10, 0, 0, Rgba(255, 255, 255, 160)},
              {88, 12, 1, 0, Rgba(255, 255, 255, 160)},
              {40, 106, 0, 1, Rgba(255, 255, 255, 160)},
              {88, 12, 1, 0, Rgba(255, 255, 255, 160)},
              {88, 106, 1, 1, Rgba(255, 255, 255, 160)},
              {40, 106, 0, 1, Rgba(255, 255, 255, 160)}},
             48},
        Case{"solid",
             {{20, 10, 0, 0, Rgba(40, 200, 90, 255)},
              {150, 60, 0, 0, Rgba(40, 200, 90, 255)},
              {50, 115, 0, 0, Rgba(40, 200, 90, 255)}},
             0},
        Case{"solid_shaded",
             {{20, 10, 0, 0, Rgba(255, 0, 0, 255)},
              {150, 60, 0, 0, Rgba(0, 255, 0, 255)},
              {50, 115, 0, 0, Rgba(0, 0, 255, 255)}},
             0},
        Case{"solid_translucent",
             {{20, 10, 0, 0, Rgba(250, 120, 10, 100)},
              {150, 60, 0, 0, Rgba(250, 120, 10, 100)},
              {50, 115, 0, 0, Rgba(250, 120, 10, 100)},
              {150, 60, 0, 0, Rgba(250, 120, 10, 100)},
              {155, 115, 0, 0, Rgba(250, 120, 10, 100)},
              {50, 115, 0, 0, Rgba(250, 120, 10, 100)}},
             0,
             false,
             std::nullopt,
             2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

// The blitter draws a rectangle pixel for pixel as SDL's software renderer draws the same copy:
// scaled up and down, mirrored, tinted, translucent, added, partly off the picture and clipped.
#include "engine/render/QuadBlitter.h"

#include "support/PixelDifference.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

namespace {

using engine::QuadBlitter;

// Both drawers work on a picture of this size, and the cases are laid out against it: a
// destination of {-30, 70, 120, 80} starts 30 columns left of the picture and ends 30 rows below
// it.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// One copy to compare. The source rectangle is the whole picture, so the scale follows from dst
// alone: 20x24 into 93x77 grows, 36x36 into 16x16 shrinks.
struct Case {
    const char* name;
    int srcWidth;
    int srcHeight;
    QuadBlitter::Rect dst;
    QuadBlitter::Tint tint;
    bool flipX = false;
    bool flipY = false;
    bool additive = false;
    // Empty: the whole picture.
    QuadBlitter::Rect clip{0, 0, 0, 0};
};

// GoogleTest prints a failing parameter with this; without it the struct would come out as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// A picture with clear, opaque and translucent parts.
std::vector<uint8_t> Picture(int width, int height, unsigned seed) {
    // The standard fixes the number sequence of mt19937, so a seed gives the same picture on each
    // run and a failure can be repeated.
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t k = 0; k < 3; ++k) {
            rgba[i + k] = static_cast<uint8_t>(random());
        }
        // About a third of the pixels are clear, a third opaque and the rest take a random alpha.
        // Clear pixels keep their random colour, so both drawers must treat hidden colour alike
        // when they scale.
        const unsigned kind = random() % 3;
        rgba[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(random());
    }
    return rgba;
}

std::vector<uint32_t> Background(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (uint32_t& p : pixels) {
        // The top byte stays zero, which the count of changed pixels relies on: it masks the drawn
        // pixel but not the background.
        p = random() & 0x00FFFFFFu;
    }
    return pixels;
}

// The copy as SDL's software renderer draws it over `pixels`.
void DrawWithSdl(const Case& c, std::vector<uint8_t>& rgba, std::vector<uint32_t>& pixels) {
    // The surface wraps the vector's memory without copying it, so SDL draws straight into
    // `pixels`. The vector must not be resized before the surface is freed.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32,
                                                             kWidth * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    // RGBA32 stands for the byte order r, g, b, a on either endianness, which is the order Picture
    // writes.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.data(), c.srcWidth, c.srcHeight, 32, c.srcWidth * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    ASSERT_TRUE(texture) << SDL_GetError();
    // Blend keeps (1 - alpha) of what lies below, while Add keeps all of it and adds the source
    // times its alpha.
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    if (c.clip.w > 0) {
        const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    const SDL_Rect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // With an angle of 0 nothing is turned; this call is used for its flip flags, which
    // SDL_RenderCopy does not take.
    SDL_RenderCopyEx(renderer, texture, nullptr, &dst, 0., nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    // SDL queues render commands, so the flush makes sure the copy has reached `pixels` before the
    // renderer goes.
    SDL_RenderFlush(renderer);
    // This also frees the texture, which belongs to the renderer. The target goes last because the
    // renderer draws into it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

class QuadBlitterTest : public ::testing::TestWithParam<Case> {};

TEST_P(QuadBlitterTest, DrawsWhatSdlDraws) {
    const Case& c = GetParam();
    std::vector<uint8_t> rgba = Picture(c.srcWidth, c.srcHeight, 11);
    const std::vector<uint32_t> background = Background(5);
    // Clipping only masks: SDL's own clipped copy resamples the part that shows, so the
    // unclipped copy is drawn and cut.
    std::vector<uint32_t> expected = background;
    Case unclipped = c;
    unclipped.clip = {};
    DrawWithSdl(unclipped, rgba, expected);
    if (c.clip.w > 0) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The right and bottom edges are exclusive: a clip of {30, 40, 50, 35} keeps
                // columns 30 to 79 and rows 40 to 74, and other pixels return to the background.
                const bool inside = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                                    y < c.clip.y + c.clip.h;
                const size_t i = static_cast<size_t>(y * kWidth + x);
                expected[i] = inside ? expected[i] : background[i];
            }
        }
    }

    std::vector<uint32_t> drawn = background;
    QuadBlitter blitter;
    // The target's row length is given in pixels, while the source picture's below is in bytes,
    // four to a pixel.
    blitter.SetTarget({drawn.data(), kWidth, kHeight, kWidth});
    // A case without a clip has width 0, which is turned into the whole picture here because Copy
    // is handed an explicit clip.
    const QuadBlitter::Rect clip = c.clip.w > 0 ? c.clip : QuadBlitter::Rect{0, 0, kWidth, kHeight};
    blitter.Copy(clip, {rgba.data(), c.srcWidth, c.srcHeight, c.srcWidth * 4},
                 {0, 0, c.srcWidth, c.srcHeight}, c.dst, c.flipX, c.flipY, c.tint,
                 c.additive ? QuadBlitter::Mix::Add : QuadBlitter::Mix::Blend);

    int worst = 0;
    int changed = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        worst = std::max(worst, support::ChannelDifference(drawn[i], expected[i]));
        // Guards against an empty pass: if neither drawer touched the picture, the largest
        // difference would be 0 as well.
        changed += (drawn[i] & 0xFFFFFFu) != background[i];
    }
    // SDL's generic C blitters of the web build round a blend differently from the SSE ones of
    // the desktop, by up to 3 levels; the blitter follows the desktop's exactly.
#ifdef __EMSCRIPTEN__
    constexpr int kSdlRounding = 3;
#else
    constexpr int kSdlRounding = 0;
#endif
    EXPECT_LE(worst, kSdlRounding) << "the largest difference of a channel";
    EXPECT_GT(changed, 0) << "nothing was drawn";
}

TEST(QuadBlitterFillTest, FillsWhatSdlFills) {
    // Translucent and opaque, over widths that do and do not come in fours.
    const struct {
        // The first rectangle shows 80 columns once cut at the left edge, a multiple of four; the
        // others are 61 and 53 wide.
        SDL_Rect rect;
        QuadBlitter::Tint tint;
    } fills[] = {{{-10, 30, 90, 200}, {200, 40, 120, 150}},
                 {{7, 3, 61, 50}, {13, 250, 97, 255}},
                 {{100, 9, 53, 90}, {90, 60, 30, 1}}};
    for (const auto& fill : fills) {
        const std::vector<uint32_t> background = Background(9);
        std::vector<uint32_t> expected = background;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
            expected.data(), kWidth, kHeight, 32, kWidth * 4, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
        // SDL's default for fills is no blending, which would write the colour over the background
        // whatever its alpha.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, fill.tint.r, fill.tint.g, fill.tint.b, fill.tint.a);
        SDL_RenderFillRect(renderer, &fill.rect);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);

        std::vector<uint32_t> drawn = background;
        QuadBlitter blitter;
        blitter.SetTarget({drawn.data(), kWidth, kHeight, kWidth});
        blitter.Fill({0, 0, kWidth, kHeight}, {fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h},
                     fill.tint);
        int worst = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            worst = std::max(worst, support::ChannelDifference(drawn[i], expected[i]));
        }
        // No rounding is allowed here, unlike for copies.
        EXPECT_EQ(worst, 0) << "alpha " << int{fill.tint.a};
        EXPECT_NE(drawn, background) << "alpha " << int{fill.tint.a};
    }
}

// A tint of full channels leaves the picture's own colours and alpha as they are.
const QuadBlitter::Tint kWhite{255, 255, 255, 255};

// The same-size cases copy without scaling, and widths such as 41, 23 and 37 leave a remainder
// after groups of four. The case names use only letters and underscores because GoogleTest makes
// test names of them.
INSTANTIATE_TEST_SUITE_P(
    Copies, QuadBlitterTest,
    testing::Values(
        Case{"same_size", 40, 30, {10, 20, 40, 30}, kWhite},
        Case{"same_size_tinted", 41, 30, {10, 20, 41, 30}, {106, 91, 216, 179}},
        Case{"same_size_added", 23, 30, {70, 20, 23, 30}, {200, 255, 120, 200}, false, false, true},
        Case{"same_size_mirrored", 33, 21, {60, 10, 33, 21}, kWhite, true, true},
        Case{"same_size_mirrored_tinted", 37, 25, {30, 50, 37, 25}, {106, 91, 216, 179}, true},
        Case{"same_size_clipped_tinted",
             45,
             30,
             {20, 30, 45, 30},
             {106, 91, 216, 179},
             false,
             false,
             false,
             {27, 35, 30, 20}},
        Case{"shrunk", 36, 36, {30, 30, 16, 16}, kWhite},
        Case{"shrunk_unevenly", 80, 80, {5, 5, 70, 47}, kWhite},
        Case{"grown", 20, 24, {12, 8, 93, 77}, kWhite},
        Case{"tinted_translucent", 32, 32, {20, 10, 60, 50}, {106, 91, 216, 179}},
        Case{"mirrored", 30, 20, {40, 40, 45, 33}, {255, 230, 138, 255}, true, true},
        Case{"added", 24, 24, {50, 30, 50, 50}, {200, 255, 120, 200}, false, false, true},
        Case{"partly_off_the_picture", 26, 26, {-30, 70, 120, 80}, {27, 31, 69, 115}},
        Case{"clipped", 30, 30, {20, 20, 90, 90}, kWhite, false, false, false, {30, 40, 50, 35}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

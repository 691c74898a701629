#pragma once

#include <algorithm>
#include <cstdint>

// The arithmetic of SDL's software blitters on 32-bit XRGB pixels (0x00RRGGBB, the top byte
// left alone), shared by everything that draws straight into a software target.
namespace engine::pixels {

// How a colour at some alpha is mixed over what is below, as SDL's software blitters mix it:
// an untinted copy through the per-pixel alpha blitter (weights over 256), a tinted copy, a
// fill or a triangle through the general one (the colour times its alpha over 255 plus what is
// below times the rest), light added as the colour times its alpha.
enum class Formula { PixelAlpha, Modulated, Added };

// The bytes at bits 0-7 and 16-23 of `lanes` each times `by` (at most 255) over 255, truncated:
// (v + v / 256 + 1) / 256 is v / 255 exactly for every product of two bytes.
[[gnu::always_inline]] inline uint32_t ScaleLanes(uint32_t lanes, uint32_t by) {
    const uint32_t v = lanes * by;
    return ((v + ((v >> 8) & 0x00FF00FF) + 0x00010001) >> 8) & 0x00FF00FF;
}

// Red, green and blue of an XRGB pixel each times `by` over 255.
[[gnu::always_inline]] inline uint32_t ScaleColor(uint32_t xrgb, uint32_t by) {
    return ScaleLanes(xrgb & 0x00FF00FF, by) | (ScaleLanes((xrgb >> 8) & 0xFF, by) << 8);
}

[[gnu::always_inline]] inline uint32_t Scale(uint32_t value, uint32_t by) {
    return value * by / 255;
}

[[gnu::always_inline]] inline uint32_t AddSaturated(uint32_t a, uint32_t b) {
    uint32_t sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        sum |= std::min(255u, ((a >> shift) & 255) + ((b >> shift) & 255)) << shift;
    }
    return sum;
}

// Red, green and blue of an XRGB pixel each times `by` over 256, truncated.
[[gnu::always_inline]] inline uint32_t WeighColor(uint32_t xrgb, uint32_t by) {
    return (((xrgb & 0x00FF00FF) * by >> 8) & 0x00FF00FF) | ((((xrgb >> 8) & 0xFF) * by) & 0xFF00);
}

// `xrgb` at alpha `a` mixed over `below`.
template <Formula kFormula>
[[gnu::always_inline]] inline uint32_t Mixed(uint32_t below, uint32_t xrgb, uint32_t a) {
    uint32_t mixed = xrgb;
    if constexpr (kFormula == Formula::Added) {
        mixed = AddSaturated(a < 255 ? ScaleColor(xrgb, a) : xrgb, below);
    } else if (a < 255 && kFormula == Formula::Modulated) {
        mixed = ScaleColor(xrgb, a) + ScaleColor(below, 255 - a);
    } else if (a < 255) {
        mixed = WeighColor(xrgb, a) + WeighColor(below, 255 - a);
    }
    return (below & 0xFF000000u) | mixed;
}

// An RGBA pixel (bytes r, g, b, a from the low end) as XRGB.
[[gnu::always_inline]] inline uint32_t ToXrgb(uint32_t rgba) {
    return __builtin_bswap32(rgba) >> 8;
}

// Red, green and blue of an XRGB pixel each times its own byte of `by` (XRGB too) over 255.
[[gnu::always_inline]] inline uint32_t Modulate(uint32_t xrgb, uint32_t by) {
    return (Scale(xrgb >> 16, by >> 16) << 16) | (Scale((xrgb >> 8) & 255, (by >> 8) & 255) << 8) |
           Scale(xrgb & 255, by & 255);
}

}  // namespace engine::pixels

#pragma once

#include "engine/render/PixelMix.h"

#include <cstdint>
#include <vector>

namespace engine {

// Axis-aligned rectangles drawn straight into 32-bit XRGB pixels the way SDL's software
// renderer draws them (bilinear scaling sampled at pixel centres, colour and alpha modulation,
// alpha or additive blending), but in one pass: SDL scales a blended or clipped copy through a
// temporary picture made and freed for each copy, and rebuilds its blit mapping whenever a
// texture's tint changes. Nothing here allocates.
class QuadBlitter {
public:
    // The target: `pitch` in pixels, each pixel 0x00RRGGBB (the top byte is left alone).
    struct Pixels {
        uint32_t* data = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
    };
    // A picture to copy from: bytes r, g, b, a per pixel, `pitch` in bytes.
    struct Picture {
        const uint8_t* rgba = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
    };
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        // The part inside `other` (empty: no width or height).
        Rect Intersect(const Rect& other) const;
    };
    struct Tint {
        uint8_t r = 255;
        uint8_t g = 255;
        uint8_t b = 255;
        uint8_t a = 255;
    };
    enum class Mix { Blend, Add };
    using Formula = pixels::Formula;

    // Later drawing goes into `pixels` (none: nothing is drawn).
    void SetTarget(Pixels pixels) { m_pixels = pixels; }

    // Fills `dst` with `tint`, blended over what is there, inside `clip`.
    void Fill(Rect clip, Rect dst, Tint tint) const;
    // Draws the `src` part of `picture` stretched over `dst` inside `clip` (mirrored across
    // when `flipX`, up and down when `flipY`), each pixel modulated by `tint`.
    void Copy(Rect clip, const Picture& picture, Rect src, Rect dst, bool flipX, bool flipY,
              Tint tint, Mix mix);
    // The pixels the same Copy sets to the picture's own colours whatever was below them: those
    // sampling only texels inside `opaque` (a part of the picture all at full alpha), when the
    // copy blends at full alpha. Empty when there are none.
    Rect Hides(Rect clip, const Picture& picture, Rect src, Rect dst, bool flipX, bool flipY,
               Tint tint, Mix mix, Rect opaque) const;

private:
    // Where a destination column samples: byte offsets of its two source pixels in a row and
    // the weight of the second, out of 128.
    struct Column {
        uint32_t first = 0;
        uint32_t second = 0;
        uint32_t weight = 0;
    };

    // The two source rows a destination row samples and the weight of the lower, out of 128.
    struct Row {
        const uint8_t* upper = nullptr;
        const uint8_t* lower = nullptr;
        uint32_t weight = 0;
    };

    // How a copy samples its picture: each pixel as it is (unscaled), four pixels for each
    // destination pixel, or (widened across) each source column mixed vertically once a row.
    enum class Sampling { Direct, Bilinear, Widened };

    // Draws one row of a copy into `out`.
    template <Sampling kSampling, Formula kFormula>
    void DrawRow(const Row& row, uint32_t* out, Tint tint);
    using RowDrawer = void (QuadBlitter::*)(const Row&, uint32_t*, Tint);
    static RowDrawer ChooseRow(Sampling sampling, Formula formula);
    // The part of `dst` inside `clip` and the pixels; empty when nothing shows.
    Rect Visible(Rect clip, Rect dst) const;

    Pixels m_pixels;
    // The columns of the copy being drawn and, widened across, its row's vertical mixes by
    // source column; kept from copy to copy.
    std::vector<Column> m_columns;
    std::vector<uint64_t> m_vertical;
};

}  // namespace engine

#pragma once

#include "engine/render/QuadBlitter.h"

#include <cstdint>

namespace engine {

// Triangles drawn straight into 32-bit XRGB pixels the way SDL's software renderer draws its
// geometry, row by row in spans: the same pixels covered (corners on whole pixels, pixel
// centres tested, the top-left rule on shared edges), the same texel for each (affine, nearest,
// the far edge of the picture pulled in by one texel), colours interpolated across with the
// same truncation and mixed by the same formulas. SDL tests every pixel of the triangle's box
// and divides six times for each; here each row's span is solved once and texture coordinates
// and colours step along it by exact integer increments. Nothing here allocates.
class TriangleSpans {
public:
    // A corner: its pixel (as SDL truncates it), its texel (the texture coordinate times the
    // picture's size, truncated) and its colour.
    struct Corner {
        int x = 0;
        int y = 0;
        int u = 0;
        int v = 0;
        QuadBlitter::Tint color;
    };

    // Later drawing goes into `pixels` (none: nothing is drawn).
    void SetTarget(QuadBlitter::Pixels pixels) { m_pixels = pixels; }

    // Draws the triangle inside `clip`: the picture's texels modulated by the corners'
    // colours, or the colours alone without a picture; blended over what is there, or added.
    void Draw(QuadBlitter::Rect clip, const QuadBlitter::Picture* picture, Corner a, Corner b,
              Corner c, QuadBlitter::Mix mix) const;

private:
    QuadBlitter::Pixels m_pixels;
};

}  // namespace engine

#pragma once

#include "engine/Math.h"

#include <algorithm>

namespace engine {

// The letterbox that fits the portrait canvas (720 x 1280 reference units, origin at the
// top-left corner, y down) into an output of W x H pixels: one uniform scale, centred, with
// bars on the sides that do not match the canvas shape. The world camera and the UI both draw
// inside this rectangle; pointer positions come back through PixelToCanvas.
struct Viewport {
    static constexpr float kCanvasWidth = 720.f;
    static constexpr float kCanvasHeight = 1280.f;

    int pixelWidth = static_cast<int>(kCanvasWidth);
    int pixelHeight = static_cast<int>(kCanvasHeight);
    // Output pixels per canvas unit.
    float scale = 1.f;
    // Output pixel of the canvas's top-left corner.
    Vec2 offset{0.f};

    static Viewport Fit(int width, int height) {
        Viewport v;
        v.pixelWidth = std::max(width, 1);
        v.pixelHeight = std::max(height, 1);
        v.scale = std::min(static_cast<float>(v.pixelWidth) / kCanvasWidth,
                           static_cast<float>(v.pixelHeight) / kCanvasHeight);
        v.offset = {(static_cast<float>(v.pixelWidth) - kCanvasWidth * v.scale) * 0.5f,
                    (static_cast<float>(v.pixelHeight) - kCanvasHeight * v.scale) * 0.5f};
        return v;
    }

    Vec2 CanvasToPixel(const Vec2& canvas) const { return offset + canvas * scale; }
    Vec2 PixelToCanvas(const Vec2& pixel) const { return (pixel - offset) / scale; }
    // Size of the canvas area in output pixels.
    Vec2 pixelSize() const { return Vec2(kCanvasWidth, kCanvasHeight) * scale; }
    bool ContainsCanvasPoint(const Vec2& canvas) const {
        return canvas.x >= 0.f && canvas.y >= 0.f && canvas.x <= kCanvasWidth &&
               canvas.y <= kCanvasHeight;
    }
};

}  // namespace engine

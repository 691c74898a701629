#pragma once

#include "engine/Math.h"

namespace engine {

// A camera's view for one frame: matrices (view space has x right, y up, z forward) and the
// pixel rectangle the view fills.
struct CameraFrame {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Vec3 position{0.f};
    Vec3 forward{0.f, 0.f, 1.f};
    Vec3 up{0.f, 1.f, 0.f};
    Vec3 right{1.f, 0.f, 0.f};
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool orthographic = true;
    Vec2 pixelOrigin{0.f};
    Vec2 pixelSize{720.f, 1280.f};

    // Clip-space position to pixels of the rectangle (y down).
    Vec2 ToPixel(const Vec4& clip) const {
        const Vec2 ndc = Vec2(clip) / clip.w;
        return pixelOrigin + Vec2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f) * pixelSize;
    }
};

}  // namespace engine

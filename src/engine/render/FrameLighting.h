#pragma once

#include "engine/Math.h"

#include <algorithm>

namespace engine {

// The directional lighting lit renderers see this frame. Without a directional light the
// key light comes from the upper left, in front, and the tint is white.
struct FrameLighting {
    Color tint{1.f};
    // Direction the light travels (from the light into the scene), normalised.
    Vec3 direction = glm::normalize(Vec3(0.35f, -0.8f, 0.5f));
    // Brightness of surfaces facing away from the light.
    float ambient = 0.45f;

    // Brightness of a surface with world normal `normal`.
    float Shade(const Vec3& normal) const {
        return ambient + (1.f - ambient) * std::max(0.f, glm::dot(normal, -direction));
    }
    // Colour of a lit surface: tinted and shaded, alpha kept.
    Color Lit(const Color& base, const Vec3& normal) const {
        return Color(Vec3(base) * Vec3(tint) * Shade(normal), base.a * tint.a);
    }
};

}  // namespace engine

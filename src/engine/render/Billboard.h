#pragma once

#include "engine/render/CameraFrame.h"
#include "engine/render/WorldBatch.h"

#include <array>

namespace engine {

// The corners of a square facing the camera, centred on `centre`, with texture coordinates
// for an upright picture (top-left first, clockwise on screen).
inline std::array<WorldVertex, 4> Billboard(const CameraFrame& camera, const Vec3& centre,
                                            float halfSize, const Color& color) {
    const Vec3 r = camera.right * halfSize;
    const Vec3 u = camera.up * halfSize;
    return {WorldVertex{centre - r + u, color, {0.f, 0.f}},
            WorldVertex{centre + r + u, color, {1.f, 0.f}},
            WorldVertex{centre + r - u, color, {1.f, 1.f}},
            WorldVertex{centre - r - u, color, {0.f, 1.f}}};
}

}  // namespace engine

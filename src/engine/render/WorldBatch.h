#pragma once

#include "engine/Math.h"
#include "engine/render/CameraFrame.h"
#include "engine/render/GeometryQueue.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget;
class Texture;

// A corner of a world triangle.
struct WorldVertex {
    Vec3 position{0.f};
    Color color{1.f};
    Vec2 uv{0.f};
};

// Collects the world's triangles of one frame, projects them on the CPU through the camera,
// clips them at the near plane and a band around the view, and submits them in painter's order:
// lower sorting order first, then far to near, then in the order they were added. Consecutive
// triangles with the same texture go to the target's geometry queue together. Buffers are kept
// between frames.
class WorldBatch {
public:
    void Begin(const CameraFrame& camera);
    const CameraFrame& camera() const { return m_camera; }
    // Where a world point lands in output pixels, computed as its triangles' corners are (a
    // point in front of the camera).
    Vec2 PixelOf(const Vec3& world) const;

    void AddTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                     Texture* texture, int sortingOrder);
    // Corners in order around the quad; both halves sort at the quad's centre.
    void AddQuad(const std::array<WorldVertex, 4>& corners, Texture* texture, int sortingOrder);

    void Submit(RenderTarget& target);

private:
    struct ViewVertex {
        Vec3 view{0.f};
        Color color{1.f};
        Vec2 uv{0.f};
    };
    // A corner after projection, before the divide: clipping interpolates these linearly.
    struct ClipVertex {
        Vec4 clip{0.f};
        float viewZ = 0.f;
        Color color{1.f};
        Vec2 uv{0.f};
    };
    using ScreenVertex = GeometryQueue::Vertex;
    struct Triangle {
        uint32_t firstVertex = 0;
        float depth = 0.f;
        int order = 0;
        uint32_t sequence = 0;
        Texture* texture = nullptr;
    };

    ViewVertex ToView(const WorldVertex& v) const;
    float DepthOf(const Vec3& viewPoint) const;
    void AddViewTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                         Texture* texture, int order, float depth);
    void Emit(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, Texture* texture,
              int order, float depth);
    void Flush(RenderTarget& target, Texture* texture, size_t firstVertex);

    CameraFrame m_camera;
    std::vector<ScreenVertex> m_vertices;
    std::vector<Triangle> m_triangles;
    uint32_t m_sequence = 0;
    // Vertices of the triangles in submission order, handed to SDL with strides.
    std::vector<ScreenVertex> m_sorted;
};

}  // namespace engine

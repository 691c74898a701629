#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A ribbon behind a moving object: the positions of the last `time` seconds, `startWidth`
// wide at the object narrowing to `endWidth` at the tail and fading out, facing the camera.
// Points are kept in a ring of `capacity` made once.
class TrailRenderer : public Cloneable<TrailRenderer, Renderer>, public ColorTarget {
public:
    float time = 1.f;
    float startWidth = 0.5f;
    float endWidth = 0.f;
    float minVertexDistance = 0.1f;
    int capacity = 128;
    bool emitting = true;

    Color color() const override { return m_color; }
    void SetColor(const Color& c) override { m_color = c; }

    // Forgets every point (after a teleport).
    void Clear();
    int pointCount() const { return m_count; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;

private:
    struct Point {
        Vec3 position{0.f};
        double time = 0.0;
    };

    const Point& At(int index) const;
    void EnsureRing();

    Color m_color{1.f};
    std::vector<Point> m_ring;
    int m_first = 0;
    int m_count = 0;
    Vec3 m_lastAdded{0.f};
    bool m_hasLast = false;
};

}  // namespace engine

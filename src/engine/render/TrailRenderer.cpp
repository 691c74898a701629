/*
 * Records where an object has been in a fixed ring of timed points and draws them as a
 * camera-facing ribbon. Each update drops points older than `time`, then appends the current
 * position if it lies far enough from the last one added. Drawing runs from the oldest point to
 * the newest and ends at the object's present position.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Host.h"
#include "engine/Transform.h"
#include "engine/render/WorldBatch.h"

#include <algorithm>

namespace engine {

void TrailRenderer::OnCreate() {
    material().lit = false;
    EnsureRing();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

// A changed `capacity` takes hold at the next update and drops the trail, since old indices mean
// nothing in the new ring. The floor of two keeps the modulo steps from dividing by zero.
void TrailRenderer::EnsureRing() {
    const auto size = static_cast<size_t>(std::max(capacity, 2));
    if (m_ring.size() != size) {
        m_ring.assign(size, Point{});
        Clear();
    }
}

void TrailRenderer::Clear() {
    m_first = 0;
    m_count = 0;
    m_hasLast = false;
}

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    return m_ring[static_cast<size_t>((m_first + index) % static_cast<int>(m_ring.size()))];
}

void TrailRenderer::Update() {
    EnsureRing();
    const double now = host().time().time;
    while (m_count > 0 && now - At(0).time > time) {
        m_first = (m_first + 1) % static_cast<int>(m_ring.size());
        --m_count;
    }
    if (!emitting) {
        return;
    }
    // A point is added only after moving on from the last one, so a trail left standing
    // empties out instead of keeping a point under the object.
    const Vec3 position = transform().position();
    if (m_hasLast && glm::distance(position, m_lastAdded) < minVertexDistance) {
        return;
    }
    m_lastAdded = position;
    m_hasLast = true;
    const int ringSize = static_cast<int>(m_ring.size());
    // A full ring gives up its oldest point: with 4 slots, first 3 and count 4, first becomes 0
    // and the new point goes to (0 + 3) % 4 = 3, the slot just freed.
    if (m_count == ringSize) {
        m_first = (m_first + 1) % ringSize;
        --m_count;
    }
    m_ring[static_cast<size_t>((m_first + m_count) % ringSize)] = {position, now};
    ++m_count;
}

void TrailRenderer::Draw(WorldBatch& batch, const FrameLighting& /*lighting*/) {
    if (m_count == 0 || time <= 0.f) {
        return;
    }
    const CameraFrame& camera = batch.camera();
    const double now = host().time().time;
    const Vec3 head = transform().position();
    const Color tint = m_color * sharedMaterial()->color;
    // Point i of the ribbon: the kept points oldest first, then the object itself.
    const auto pointAt = [&](int i) { return i < m_count ? At(i).position : head; };
    const auto edge = [&](int i, const Vec3& along) {
        // With `time` 2, a point 0.5 s old has life 0.75, so the default widths give 0.375 there.
        const float life =
            i < m_count ? std::clamp(1.f - static_cast<float>(now - At(i).time) / time, 0.f, 1.f)
                        : 1.f;
        Vec3 side = glm::cross(along, camera.forward);
        const float length = glm::length(side);
        // A segment running along the view direction has no usable cross product, so the camera's
        // up stands in.
        side = length > 1e-5f ? side / length : camera.up;
        const float halfWidth = glm::mix(endWidth, startWidth, life) * 0.5f;
        const Color c(Vec3(tint), tint.a * life);
        const Vec3 p = pointAt(i);
        return std::array<WorldVertex, 2>{WorldVertex{p + side * halfWidth, c, {life, 0.f}},
                                          WorldVertex{p - side * halfWidth, c, {life, 1.f}}};
    };
    for (int i = 0; i < m_count; ++i) {
        const Vec3 a = pointAt(i);
        const Vec3 b = pointAt(i + 1);
        if (glm::distance(a, b) < 1e-5f) {
            continue;
        }
        const auto from = edge(i, b - a);
        const auto to = edge(i + 1, b - a);
        batch.AddQuad({from[0], to[0], to[1], from[1]}, nullptr, sortingOrder);
    }
}

}  // namespace engine

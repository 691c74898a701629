/*
 * Collects world triangles for one camera view and hands them to a render target in painter's
 * order. Begin must come first, since the adding calls use its camera at once to move corners into
 * view space, clip them and turn them into pixels. Each surviving triangle keeps three vertices of
 * its own plus a small record with its sort keys and texture. Submit sorts the records, copies
 * their vertices out in that order and passes on each stretch with one texture as a single batch.
 * The lists stay filled until the next Begin.
 */
#include "engine/render/WorldBatch.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace engine {
namespace {

// Triangles are cut this many half-widths of the view away from its centre.
constexpr float kGuardBand = 2.f;
// A triangle cut by five planes has at most eight corners.
constexpr size_t kMaxClipped = 8;

// One Sutherland-Hodgman pass: keeps the part of the polygon where `distance` >= 0.
template <class Vertex, class Distance>
size_t ClipPolygon(std::array<Vertex, kMaxClipped>& polygon, size_t count,
                   std::array<Vertex, kMaxClipped>& scratch, Distance distance) {
    bool allInside = true;
    for (size_t i = 0; i < count; ++i) {
        allInside = allInside && distance(polygon[i]) >= 0.f;
    }
    // The usual case: the polygon is left in place and nothing is copied.
    if (allInside) {
        return count;
    }
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& p = polygon[i];
        const Vertex& q = polygon[(i + 1) % count];
        const float dp = distance(p);
        const float dq = distance(q);
        if (dp >= 0.f && kept < kMaxClipped) {
            scratch[kept++] = p;
        }
        if ((dp >= 0.f) != (dq >= 0.f) && kept < kMaxClipped) {
            // Always from the inside corner, so neighbours sharing the edge cut it at exactly
            // the same point and no crack opens between them.
            const Vertex& in = dp >= 0.f ? p : q;
            const Vertex& out = dp >= 0.f ? q : p;
            const float din = std::max(dp, dq);
            // The inside distance is at least zero and the outside one below it, so the divisor is
            // positive. Distances 1 and -3 give t = 1 / 4, a quarter of the way from the inside
            // corner. Mixing happens before the perspective divide, where positions and attributes
            // still vary linearly.
            const float t = din / (din - std::min(dp, dq));
            scratch[kept++] = {glm::mix(in.clip, out.clip, t), glm::mix(in.viewZ, out.viewZ, t),
                               glm::mix(in.color, out.color, t), glm::mix(in.uv, out.uv, t)};
        }
    }
    // The result goes back into `polygon`, so passes can be chained with the same two arrays. It
    // may be empty when every corner was outside.
    std::copy_n(scratch.begin(), kept, polygon.begin());
    return kept;
}

// True when all three corners are in front of the camera and beyond one edge of the view.
template <class Vertex>
bool WhollyOffView(const std::array<Vertex, kMaxClipped>& t, float nearZ) {
    // The side test compares against w, which is not dependable for corners behind the camera, so
    // such triangles are left to the near cut.
    if (t[0].viewZ < nearZ || t[1].viewZ < nearZ || t[2].viewZ < nearZ) {
        return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const auto beyond = [&](float side) {
            // All three corners must be past the same edge. A triangle with corners past different
            // edges may still cross the view.
            return side * t[0].clip[axis] > t[0].clip.w && side * t[1].clip[axis] > t[1].clip.w &&
                   side * t[2].clip[axis] > t[2].clip.w;
        };
        if (beyond(1.f) || beyond(-1.f)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void WorldBatch::Begin(const CameraFrame& camera) {
    m_camera = camera;
    m_vertices.clear();
    m_triangles.clear();
    m_sequence = 0;
}

WorldBatch::ViewVertex WorldBatch::ToView(const WorldVertex& v) const {
    return {Vec3(m_camera.view * Vec4(v.position, 1.f)), v.color, v.uv};
}

// Goes through the same view, projection and pixel steps as drawn corners, so a point lines up
// with geometry at the same place. No clipping is applied.
Vec2 WorldBatch::PixelOf(const Vec3& world) const {
    const Vec3 view(m_camera.view * Vec4(world, 1.f));
    return m_camera.ToPixel(m_camera.projection * Vec4(view, 1.f));
}

float WorldBatch::DepthOf(const Vec3& viewPoint) const {
    // Perspective views sort by distance so objects off the axis order like they look.
    return m_camera.orthographic ? viewPoint.z : glm::length(viewPoint);
}

void WorldBatch::AddTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c,
                             Texture* texture, int sortingOrder) {
    const ViewVertex va = ToView(a);
    const ViewVertex vb = ToView(b);
    const ViewVertex vc = ToView(c);
    AddViewTriangle(va, vb, vc, texture, sortingOrder,
                    DepthOf((va.view + vb.view + vc.view) / 3.f));
}

void WorldBatch::AddQuad(const std::array<WorldVertex, 4>& corners, Texture* texture,
                         int sortingOrder) {
    std::array<ViewVertex, 4> v;
    Vec3 centre(0.f);
    for (size_t i = 0; i < 4; ++i) {
        v[i] = ToView(corners[i]);
        centre += v[i].view * 0.25f;
    }
    // Both halves share the centre's depth. With a depth each, another object could sort between
    // them and show along the diagonal.
    const float depth = DepthOf(centre);
    AddViewTriangle(v[0], v[1], v[2], texture, sortingOrder, depth);
    AddViewTriangle(v[0], v[2], v[3], texture, sortingOrder, depth);
}

void WorldBatch::AddViewTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                                 Texture* texture, int order, float depth) {
    // View z grows away from the camera. Only triangles wholly past the far distance are dropped;
    // one that straddles it is drawn uncut.
    if (a.view.z > m_camera.farClip && b.view.z > m_camera.farClip && c.view.z > m_camera.farClip) {
        return;
    }
    std::array<ClipVertex, kMaxClipped> polygon;
    size_t count = 0;
    for (const ViewVertex* v : {&a, &b, &c}) {
        polygon[count++] = {m_camera.projection * Vec4(v->view, 1.f), v->view.z, v->color, v->uv};
    }
    if (WhollyOffView(polygon, m_camera.nearClip)) {
        return;
    }
    // Cut at the near plane, and at a band around the view so that no corner lands so far off
    // the picture that the rasteriser's fixed-point maths overflows.
    const float nearZ = m_camera.nearClip;
    // Each plane keeps points whose dot product with it is not negative: the first gives 2w - x >=
    // 0, so x = 3 with w = 1 is cut.
    const std::array<Vec4, 4> bands{
        Vec4(-1.f, 0.f, 0.f, kGuardBand), Vec4(1.f, 0.f, 0.f, kGuardBand),
        Vec4(0.f, -1.f, 0.f, kGuardBand), Vec4(0.f, 1.f, 0.f, kGuardBand)};
    std::array<ClipVertex, kMaxClipped> scratch;
    // The near cut comes first, so the side planes work on corners in front of the camera.
    count = ClipPolygon(polygon, count, scratch,
                        [nearZ](const ClipVertex& v) { return v.viewZ - nearZ; });
    for (const Vec4& band : bands) {
        if (count < 3) {
            return;
        }
        count = ClipPolygon(polygon, count, scratch,
                            [&band](const ClipVertex& v) { return glm::dot(band, v.clip); });
    }
    // Clipping a triangle leaves a convex polygon, so a fan from its first corner fills it. Five
    // corners give three triangles, all with the depth of the original.
    for (size_t i = 2; i < count; ++i) {
        Emit(polygon[0], polygon[i - 1], polygon[i], texture, order, depth);
    }
}

void WorldBatch::Emit(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                      Texture* texture, int order, float depth) {
    // Taken before the vertices are added, as it is the index of the triangle's first corner; the
    // other two must follow directly.
    const auto first = static_cast<uint32_t>(m_vertices.size());
    for (const ClipVertex* v : {&a, &b, &c}) {
        m_vertices.push_back({m_camera.ToPixel(v->clip), PackColorBytes(v->color), v->uv});
    }
    m_triangles.push_back({first, depth, order, m_sequence++, texture});
}

void WorldBatch::Submit(RenderTarget& target) {
    // Lower orders go first, then the farther triangle. Order 0 at depths 3 and 5 and order 1 at
    // depth 9 are drawn as 5, 3, 9. The sequence number settles ties by the order of adding, which
    // std::sort alone does not preserve.
    std::sort(m_triangles.begin(), m_triangles.end(), [](const Triangle& l, const Triangle& r) {
        if (l.order != r.order) {
            return l.order < r.order;
        }
        if (l.depth != r.depth) {
            return l.depth > r.depth;
        }
        return l.sequence < r.sequence;
    });
    m_sorted.clear();
    Texture* runTexture = nullptr;
    size_t runStart = 0;
    for (const Triangle& t : m_triangles) {
        // Textures A, A, B, A make three batches, because joining the separated A's would break
        // the drawing order. The size check stops an empty batch before the first triangle.
        if (t.texture != runTexture && m_sorted.size() > runStart) {
            Flush(target, runTexture, runStart);
            runStart = m_sorted.size();
        }
        runTexture = t.texture;
        for (uint32_t i = 0; i < 3; ++i) {
            m_sorted.push_back(m_vertices[t.firstVertex + i]);
        }
    }
    // The last run has no texture change after it to send it off.
    if (m_sorted.size() > runStart) {
        Flush(target, runTexture, runStart);
    }
}

void WorldBatch::Flush(RenderTarget& target, Texture* texture, size_t firstVertex) {
    // The span runs to the current end of the sorted list, so a run has to be flushed before
    // vertices of the next one are appended.
    target.queue().Add(texture, std::span(m_sorted).subspan(firstVertex));
}

}  // namespace engine

#include "engine/render/WorldBatch.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>

namespace engine {

void WorldBatch::Begin(const CameraFrame& camera) {
    m_camera = camera;
    m_vertices.clear();
    m_triangles.clear();
    m_sequence = 0;
}

WorldBatch::ViewVertex WorldBatch::ToView(const WorldVertex& v) const {
    return {Vec3(m_camera.view * Vec4(v.position, 1.f)), v.color, v.uv};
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
    const float depth = DepthOf(centre);
    AddViewTriangle(v[0], v[1], v[2], texture, sortingOrder, depth);
    AddViewTriangle(v[0], v[2], v[3], texture, sortingOrder, depth);
}

void WorldBatch::AddViewTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                                 Texture* texture, int order, float depth) {
    const float nearZ = m_camera.nearClip;
    if (a.view.z > m_camera.farClip && b.view.z > m_camera.farClip && c.view.z > m_camera.farClip) {
        return;
    }
    // Cut the triangle at the near plane: the part in front has up to four corners.
    const std::array<const ViewVertex*, 3> in{&a, &b, &c};
    std::array<ViewVertex, 4> kept;
    size_t count = 0;
    for (size_t i = 0; i < 3; ++i) {
        const ViewVertex& p = *in[i];
        const ViewVertex& q = *in[(i + 1) % 3];
        const bool pIn = p.view.z >= nearZ;
        const bool qIn = q.view.z >= nearZ;
        if (pIn) {
            kept[count++] = p;
        }
        if (pIn != qIn) {
            const float t = (nearZ - p.view.z) / (q.view.z - p.view.z);
            kept[count++] = {glm::mix(p.view, q.view, t), glm::mix(p.color, q.color, t),
                             glm::mix(p.uv, q.uv, t)};
        }
    }
    for (size_t i = 2; i < count; ++i) {
        Emit(kept[0], kept[i - 1], kept[i], texture, order, depth);
    }
}

void WorldBatch::Emit(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                      Texture* texture, int order, float depth) {
    const std::array<const ViewVertex*, 3> corners{&a, &b, &c};
    std::array<Vec4, 3> clip;
    for (size_t i = 0; i < 3; ++i) {
        clip[i] = m_camera.projection * Vec4(corners[i]->view, 1.f);
    }
    // Wholly outside one side of the view: nothing to draw.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::all_of(clip.begin(), clip.end(), [&](const Vec4& p) { return p[axis] > p.w; }) ||
            std::all_of(clip.begin(), clip.end(), [&](const Vec4& p) { return p[axis] < -p.w; })) {
            return;
        }
    }
    const auto first = static_cast<uint32_t>(m_vertices.size());
    for (size_t i = 0; i < 3; ++i) {
        m_vertices.push_back(
            {m_camera.ToPixel(clip[i]), PackColorBytes(corners[i]->color), corners[i]->uv});
    }
    m_triangles.push_back({first, depth, order, m_sequence++, texture});
}

void WorldBatch::Submit(RenderTarget& target) {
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
        if (t.texture != runTexture && m_sorted.size() > runStart) {
            Flush(target, runTexture, runStart);
            runStart = m_sorted.size();
        }
        runTexture = t.texture;
        for (uint32_t i = 0; i < 3; ++i) {
            m_sorted.push_back(m_vertices[t.firstVertex + i]);
        }
    }
    if (m_sorted.size() > runStart) {
        Flush(target, runTexture, runStart);
    }
}

void WorldBatch::Flush(RenderTarget& target, Texture* texture, size_t firstVertex) {
    SDL_Texture* sdlTexture = texture ? texture->For(target) : nullptr;
    if (texture && !sdlTexture) {
        return;
    }
    const ScreenVertex* v = m_sorted.data() + firstVertex;
    const int count = static_cast<int>(m_sorted.size() - firstVertex);
    constexpr int kStride = sizeof(ScreenVertex);
    if (SDL_RenderGeometryRaw(target.renderer(), sdlTexture, &v->pixel.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&v->color), kStride, &v->uv.x,
                              kStride, count, nullptr, 0, 0) != 0) {
        spdlog::warn("render: world triangles refused: {}", SDL_GetError());
    }
}

}  // namespace engine

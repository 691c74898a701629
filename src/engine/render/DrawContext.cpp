/*
 * Turns shapes given in canvas units into pixel vertices and queues them on the target set by
 * Begin. The rectangle and texture calls build a quad and pass it to DrawTriangles, which does the
 * conversion. Clip rectangles form a stack whose top is applied to the queue at each change, so a
 * clip affects what is drawn after it. Drawing and clipping belong between Begin and End.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cassert>
#include <cmath>

namespace engine {

void DrawContext::Begin(RenderTarget& target, const Viewport& viewport) {
    m_target = &target;
    m_viewport = viewport;
    m_clips.clear();
    // The whole canvas is the bottom entry, which PopClip leaves in place, so m_clips.back() is
    // valid from here on.
    m_clips.push_back({0.f, 0.f, Viewport::kCanvasWidth, Viewport::kCanvasHeight});
    ApplyClip();
}

void DrawContext::End() {
    if (m_target) {
        // Lifts the clip so that it does not cut what others add to the same queue later.
        m_target->queue().SetClip(std::nullopt);
    }
    m_target = nullptr;
}

void DrawContext::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                Texture* texture) {
    // Debug builds stop here; with asserts compiled out the call returns without drawing.
    assert(m_target && "DrawContext used outside Begin/End");
    if (!m_target || vertices.empty()) {
        return;
    }
    m_vertices.clear();
    for (const Vertex& v : vertices) {
        m_vertices.push_back({m_viewport.CanvasToPixel(v.position), PackColorBytes(v.color), v.uv});
    }
    if (indices.empty() && vertices.size() % 3 != 0) {
        spdlog::warn("render: {} vertices do not make whole triangles", vertices.size());
    }
    m_target->queue().Add(texture, m_vertices, indices);
}

void DrawContext::FillRect(const Rect& rect, const Color& color) {
    const std::array<Vertex, 4> quad{Vertex{{rect.x, rect.y}, color, {0.f, 0.f}},
                                     Vertex{{rect.x + rect.w, rect.y}, color, {1.f, 0.f}},
                                     Vertex{{rect.x + rect.w, rect.y + rect.h}, color, {1.f, 1.f}},
                                     Vertex{{rect.x, rect.y + rect.h}, color, {0.f, 1.f}}};
    // Two triangles sharing the diagonal from the top-left corner to the bottom-right one.
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    DrawTriangles(quad, kQuad);
}

void DrawContext::DrawTexture(Texture& texture, const Rect& rect, const Color& tint) {
    DrawTextureRegion(texture, rect, {0.f, 0.f, 1.f, 1.f}, tint);
}

void DrawContext::DrawTextureRegion(Texture& texture, const Rect& rect, const Rect& uv,
                                    const Color& tint) {
    // The region's edges become texture coordinates: a uv of (0.5, 0, 0.5, 1) runs from 0.5 to 1
    // across and shows the right half.
    const std::array<Vertex, 4> quad{
        Vertex{{rect.x, rect.y}, tint, {uv.x, uv.y}},
        Vertex{{rect.x + rect.w, rect.y}, tint, {uv.x + uv.w, uv.y}},
        Vertex{{rect.x + rect.w, rect.y + rect.h}, tint, {uv.x + uv.w, uv.y + uv.h}},
        Vertex{{rect.x, rect.y + rect.h}, tint, {uv.x, uv.y + uv.h}}};
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    DrawTriangles(quad, kQuad, &texture);
}

void DrawContext::PushClip(const Rect& rect) {
    // This refers into m_clips, and push_back may move its storage, so the edges are worked out
    // before the push.
    const Rect& outer = m_clips.back();
    const float left = std::max(rect.x, outer.x);
    const float top = std::max(rect.y, outer.y);
    const float right = std::min(rect.x + rect.w, outer.x + outer.w);
    const float bottom = std::min(rect.y + rect.h, outer.y + outer.h);
    // Pushing (100, 100, 200, 200) inside (0, 0, 150, 400) leaves (100, 100, 50, 200). Rectangles
    // that do not meet get a size of zero instead of a negative one.
    m_clips.push_back({left, top, std::max(right - left, 0.f), std::max(bottom - top, 0.f)});
    ApplyClip();
}

void DrawContext::PopClip() {
    assert(m_clips.size() > 1 && "PopClip without PushClip");
    // An unmatched pop in a release build leaves the canvas clip alone.
    if (m_clips.size() > 1) {
        m_clips.pop_back();
    }
    ApplyClip();
}

// Maps both corners through the viewport, so its offset and scale both count, then rounds to the
// whole pixels the queue's clip takes. It needs a target and at least one clip.
void DrawContext::ApplyClip() {
    const Rect& clip = m_clips.back();
    const Vec2 topLeft = m_viewport.CanvasToPixel({clip.x, clip.y});
    const Vec2 bottomRight = m_viewport.CanvasToPixel({clip.x + clip.w, clip.y + clip.h});
    m_target->queue().SetClip(GeometryQueue::Clip{
        static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
        static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
        static_cast<int>(std::lround(bottomRight.y - topLeft.y))});
}

}  // namespace engine

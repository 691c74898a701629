/*
 * Builds the quad that widgets draw with and picks the target that prepared pictures are uploaded
 * for. DrawQuad() takes a widget-space rectangle to canvas units by matrix, then to screen
 * coordinates, and submits it as two triangles.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Graphic::DrawQuad(DrawContext& draw, const glm::mat3& toCanvas, const Rect& local,
                       const Rect& uv, const Color& color, Texture* texture) {
    const auto corner = [&](float x, float y, float u, float v) {
        // The third component of 1 lets the matrix's translation take effect.
        const Vec2 canvasPoint(toCanvas * glm::vec3(x, y, 1.f));
        return DrawContext::Vertex{Canvas::ToScreen(canvasPoint), color, {u, v}};
    };
    const Vec2 lo = local.min;
    const Vec2 hi = local.max();
    const Vec2 uvLo = uv.min;
    const Vec2 uvHi = uv.max();
    // Upper corners take the smaller v, since y grows upwards and v downwards.
    const DrawContext::Vertex vertices[4] = {
        corner(lo.x, hi.y, uvLo.x, uvLo.y),  // upper left
        corner(hi.x, hi.y, uvHi.x, uvLo.y),  // upper right
        corner(hi.x, lo.y, uvHi.x, uvHi.y),  // lower right
        corner(lo.x, lo.y, uvLo.x, uvHi.y),  // lower left
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    draw.DrawTriangles(vertices, kIndices, texture);
}

RenderTarget* Graphic::UploadTarget(DrawContext& draw) {
    return draw.target().softwareSurface() ? nullptr : &draw.target();
}

}  // namespace engine::ui

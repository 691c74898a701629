#pragma once

#include "engine/Math.h"
#include "engine/render/GeometryQueue.h"
#include "engine/render/Viewport.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RenderTarget;
class Texture;

// Drawing in canvas coordinates (720 x 1280 reference units, top-left origin, y down) onto the
// current render target, through the letterbox viewport. Overlays (the UI canvas) get one after
// the world is drawn. Everything goes to the target's geometry queue.
class DrawContext {
public:
    struct Vertex {
        Vec2 position{0.f};  // canvas units
        Color color{1.f};
        Vec2 uv{0.f};  // 0..1 across the texture
    };
    struct Rect {
        float x = 0.f;
        float y = 0.f;
        float w = 0.f;
        float h = 0.f;
    };

    DrawContext() = default;
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Points the context at a target for one frame; its buffers are kept from frame to frame.
    void Begin(RenderTarget& target, const Viewport& viewport);
    void End();

    const Viewport& viewport() const { return m_viewport; }
    // The target between Begin and End.
    RenderTarget& target() const { return *m_target; }

    // Triangles (every three indices, or every three vertices when no indices are given),
    // textured when `texture` is set.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices = {},
                       Texture* texture = nullptr);
    void FillRect(const Rect& rect, const Color& color);
    // The whole texture stretched over `rect`, multiplied by `tint`.
    void DrawTexture(Texture& texture, const Rect& rect, const Color& tint = Color(1.f));
    // Like DrawTexture with a sub-rectangle of the texture in 0..1 units.
    void DrawTextureRegion(Texture& texture, const Rect& rect, const Rect& uvRect,
                           const Color& tint = Color(1.f));

    // Clipping nests: each pushed rectangle is cut by the ones below it. The canvas area is
    // the outermost clip.
    void PushClip(const Rect& rect);
    void PopClip();

private:
    void ApplyClip();

    RenderTarget* m_target = nullptr;
    Viewport m_viewport;
    std::vector<Rect> m_clips;
    // The vertices in output pixels, reused.
    std::vector<GeometryQueue::Vertex> m_vertices;
};

}  // namespace engine

/*
 * Draws the widget's rect as one tinted quad, textured when there is a sprite. The aspect fit
 * comes first, the texture is chosen for that full size, and only then is the quad cut to the
 * fill.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void Image::Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) {
    const Color tinted = m_color * tint;
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (tinted.a <= 0.f || fill <= 0.f) {
        return;
    }
    Rect area = rect.rect();
    if (preserveAspect && sprite && sprite->size().x > 0.f && sprite->size().y > 0.f &&
        area.size.x > 0.f && area.size.y > 0.f) {
        const float aspect = sprite->size().x / sprite->size().y;
        // A square sprite in a 200 by 100 rect: 2 > 1, so height is the limit and the image
        // becomes 100 by 100.
        const Vec2 fitted = area.size.x / area.size.y > aspect
                                ? Vec2(area.size.y * aspect, area.size.y)
                                : Vec2(area.size.x, area.size.x / aspect);
        area = {area.center() - fitted * 0.5f, fitted};
    }
    // Rasterised at the rect's size in output pixels (a pulsing widget's own scale aside).
    Texture* texture = sprite ? sprite->TextureFor(area.size * draw.viewport().scale) : nullptr;
    // Width and u range shrink together, so the picture is cut off, not squeezed.
    area.size.x *= fill;
    DrawQuad(draw, rect.localToCanvas(), area, Rect{Vec2(0.f), Vec2(fill, 1.f)}, tinted, texture);
}

}  // namespace engine::ui

#include "arcade/RawImage.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of the window cut at whole texture copies: piece `i` runs from `from` to `to` in
// texture coordinates.
struct Span {
    float from;
    float to;
};

// The pieces of [start, start + length) between whole numbers, at most `limit` of them.
int Cut(float start, float length, Span* out, int limit) {
    int count = 0;
    float at = start;
    const float end = start + length;
    while (at < end && count < limit) {
        const float next = std::min(std::floor(at) + 1.f, end);
        out[count++] = {at, next};
        at = next;
    }
    return count;
}

}  // namespace

void RawImage::Draw(engine::DrawContext& draw, const engine::ui::RectTransform& rect,
                    const engine::Color& tint) {
    const engine::Color tinted = m_color * tint;
    if (tinted.a <= 0.f || uvRect.size.x <= 0.f || uvRect.size.y <= 0.f) {
        return;
    }
    const engine::ui::Rect area = rect.rect();
    engine::Texture* texture = sprite ? sprite->texture().get() : nullptr;
    Span columns[kMaxTilesPerAxis + 1];
    Span rows[kMaxTilesPerAxis + 1];
    const int columnCount = Cut(uvRect.min.x, uvRect.size.x, columns, kMaxTilesPerAxis + 1);
    const int rowCount = Cut(uvRect.min.y, uvRect.size.y, rows, kMaxTilesPerAxis + 1);
    const glm::mat3 toCanvas = rect.localToCanvas();
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const Span& u = columns[c];
            const Span& v = rows[r];
            const engine::Vec2 localMin{
                area.min.x + (u.from - uvRect.min.x) / uvRect.size.x * area.size.x,
                area.min.y + (v.from - uvRect.min.y) / uvRect.size.y * area.size.y};
            const engine::Vec2 localSize{(u.to - u.from) / uvRect.size.x * area.size.x,
                                         (v.to - v.from) / uvRect.size.y * area.size.y};
            // Within one copy; texture rows for drawing count down from the top.
            const float u0 = u.from - std::floor(u.from);
            const float vTop = v.to - std::floor(v.from);
            const engine::ui::Rect uv{{u0, 1.f - vTop}, {u.to - u.from, v.to - v.from}};
            DrawQuad(draw, toCanvas, {localMin, localSize}, uv, tinted, texture);
        }
    }
}

#include "engine/ui/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextImage.h"

#include <array>
#include <cmath>

namespace engine::ui {

namespace {

// The rim is the glyphs drawn in its colour, pushed out all round.
constexpr float kDiagonal = 0.70710678f;
constexpr std::array<Vec2, 8> kRimDirections{{{1.f, 0.f},
                                              {-1.f, 0.f},
                                              {0.f, 1.f},
                                              {0.f, -1.f},
                                              {kDiagonal, kDiagonal},
                                              {-kDiagonal, kDiagonal},
                                              {kDiagonal, -kDiagonal},
                                              {-kDiagonal, -kDiagonal}}};

}  // namespace

void Text::SetText(std::string text) {
    m_text = std::move(text);
}

void Text::SetFontSize(int size) {
    m_fontSize = size;
}

void Text::SetWrap(bool wrap) {
    m_wrap = wrap;
}

void Text::Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) {
    const Color tinted = m_color * tint;
    const float pixelsPerUnit = draw.viewport().scale;
    if (m_text.empty() || tinted.a <= 0.f || pixelsPerUnit <= 0.f) {
        return;
    }
    // Rendered at the output's resolution; the widget's own scale (a pulsing label) only
    // stretches the glyphs, so it never re-renders them.
    const Rect area = rect.rect();
    const TextImage::Key key{static_cast<int>(std::lround(m_fontSize * pixelsPerUnit)),
                             m_wrap ? static_cast<int>(area.size.x * pixelsPerUnit) : 0,
                             static_cast<int>(alignment) % 3};
    if (!m_image || !m_image->Shows(m_text, key)) {
        m_image = TextImage::Render(m_text, key);
    }
    if (!m_image->texture()) {
        return;
    }
    Vec2 size = m_image->pixelSize() / pixelsPerUnit;
    if (shrinkToFit && size.x > area.size.x && area.size.x > 0.f) {
        size *= area.size.x / size.x;
    }
    const float left = area.min.x + (area.size.x - size.x) * HorizontalFactor(alignment);
    const float top = area.max().y - (area.size.y - size.y) * VerticalFactorFromTop(alignment);
    const Rect glyphs{{left, top - size.y}, size};
    const Rect whole{Vec2(0.f), Vec2(1.f)};
    Texture* texture = m_image->texture().get();
    if (outlineWidth > 0.f) {
        const Color rim(Vec3(outlineColor), outlineColor.a * tinted.a);
        for (const Vec2& direction : kRimDirections) {
            DrawQuad(draw, rect.localToCanvas(), Rect{glyphs.min + direction * outlineWidth, size},
                     whole, rim, texture);
        }
    }
    DrawQuad(draw, rect.localToCanvas(), glyphs, whole, tinted, texture);
}

}  // namespace engine::ui

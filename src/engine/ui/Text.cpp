/*
 * Lays a string out in output pixels, keeps that layout while its inputs stay the same, and draws
 * it as textured quads in canvas units. Draw() goes through GlyphRect(), which has Lay() refresh
 * m_layout and then places the block in the rect; the two sizes give the scale for each glyph. The
 * setters only store values, and Lay() notices the difference from m_laid at its next call.
 * Prepare() readies glyphs and reserves room without laying anything out.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {

// The rim is the glyphs drawn in its colour, pushed out all round.
constexpr float kDiagonal = 0.70710678f;
// All eight have length 1, so diagonal copies move as far as straight ones.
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

void Text::Lay(const RectTransform& rect, float pixelsPerUnit) {
    // Laid out at the output's resolution; the widget's own scale (a pulsing label) only
    // stretches the glyphs, so it never lays them out again.
    static constexpr Font::Align kAligns[3] = {Font::Align::Left, Font::Align::Center,
                                               Font::Align::Right};
    const GlyphAtlas::Look look = LookAt(pixelsPerUnit);
    // 0 stands for no wrapping, so resizing the rect of an unwrapped text never forces a new
    // layout. Otherwise the width is cut to whole pixels: 200 units at 1.5 pixels a unit wrap at
    // 300.
    const int wrapPixels = m_wrap ? static_cast<int>(rect.rect().size.x * pixelsPerUnit) : 0;
    // The remainder picks the column, which relies on Alignment listing left, centre and right in
    // turn: value 4 gives 1, Center.
    const Font::Align align = kAligns[static_cast<int>(alignment) % 3];
    if (m_laid.look != look || m_laid.wrapPixels != wrapPixels || m_laid.align != align ||
        m_laid.text != m_text) {
        m_laid.text = m_text;
        m_laid.look = look;
        m_laid.wrapPixels = wrapPixels;
        m_laid.align = align;
        GlyphAtlas::Lay(m_text, look, align, wrapPixels, m_layout);
    }
}

GlyphAtlas::Look Text::LookAt(float pixelsPerUnit) const {
    // Rounded to whole pixels, so nearby scales share a look: size 40 at 1.26 is 50.4, hence 50.
    return {static_cast<int>(std::lround(m_fontSize * pixelsPerUnit))};
}

void Text::Prepare(DrawContext& draw, const RectTransform& /*rect*/) {
    const float pixelsPerUnit = draw.viewport().scale;
    if (m_text.empty() || pixelsPerUnit <= 0.f) {
        return;
    }
    GlyphAtlas::Prepare(m_text, LookAt(pixelsPerUnit), UploadTarget(draw));
    // A layout has at most a glyph per byte, and a line per space or line break and one more.
    m_laid.text.reserve(m_text.size());
    m_layout.glyphs.reserve(m_text.size());
    m_layout.lines.reserve(
        1 + static_cast<size_t>(std::count_if(m_text.begin(), m_text.end(),
                                              [](char c) { return c == ' ' || c == '\n'; })));
}

Rect Text::GlyphRect(const RectTransform& rect, float pixelsPerUnit) {
    if (m_text.empty() || pixelsPerUnit <= 0.f) {
        return {};
    }
    Lay(rect, pixelsPerUnit);
    const Rect area = rect.rect();
    Vec2 size = m_layout.size / pixelsPerUnit;
    // Only width counts. A layout 300 pixels wide at 2 pixels a unit is 150 units; in a rect 100
    // wide both its sides are multiplied by 2/3.
    if (shrinkToFit && size.x > area.size.x && area.size.x > 0.f) {
        size *= area.size.x / size.x;
    }
    // The factor shares out the spare width: 120 units of text in a 200 wide rect with factor 0.5
    // start 40 in from the left edge.
    const float left = area.min.x + (area.size.x - size.x) * HorizontalFactor(alignment);
    const float top = area.max().y - (area.size.y - size.y) * VerticalFactorFromTop(alignment);
    return Rect{{left, top - size.y}, size};
}

void Text::Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) {
    const Color tinted = m_color * tint;
    const float pixelsPerUnit = draw.viewport().scale;
    if (m_text.empty() || tinted.a <= 0.f || pixelsPerUnit <= 0.f) {
        return;
    }
    const Rect glyphs = GlyphRect(rect, pixelsPerUnit);
    // A layout without width would make the division below divide by zero.
    if (m_layout.size.x <= 0.f) {
        return;
    }
    // Shrunk to fit, a layout pixel covers less than an output pixel.
    const float unitsPerPixel = glyphs.size.x / m_layout.size.x;
    const float left = glyphs.min.x;
    const float top = glyphs.max().y;
    const GlyphAtlas::Look look = m_laid.look;
    const glm::mat3 toCanvas = rect.localToCanvas();
    // Every glyph, moved by `offset` canvas units, in `color`.
    const auto drawGlyphs = [&](Vec2 offset, const Color& color) {
        for (const GlyphAtlas::Placed& glyph : m_layout.glyphs) {
            Texture* sheet = GlyphAtlas::SheetOf(look, glyph.sheet);
            if (!sheet) {
                continue;
            }
            const Vec2 sheetSize(static_cast<float>(sheet->width()),
                                 static_cast<float>(sheet->height()));
            // Glyph positions run down from the layout's top while y grows upwards, so the lower
            // edge is the top minus the glyph's far side.
            const Vec2 at{left + glyph.position.x * unitsPerPixel,
                          top - (glyph.position.y + glyph.size.y) * unitsPerPixel};
            DrawQuad(draw, toCanvas, Rect{at + offset, glyph.size * unitsPerPixel},
                     Rect{glyph.texel / sheetSize, glyph.size / sheetSize}, color, sheet);
        }
    };
    // The rim goes first so that the text itself covers its middle.
    if (outlineWidth > 0.f) {
        // Only the text's alpha carries over; the tint leaves the rim's colour alone.
        const Color rim(Vec3(outlineColor), outlineColor.a * tinted.a);
        for (const Vec2& direction : kRimDirections) {
            drawGlyphs(direction * outlineWidth, rim);
        }
    }
    drawGlyphs(Vec2(0.f), tinted);
}

}  // namespace engine::ui

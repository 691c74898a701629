/*
 * Draws a block of text as one quad per glyph, textured from the atlas sheets. Draw asks blockSize
 * for the block's world size, which first lets Refresh lay the text out again if its inputs
 * changed. Positions in the layout are pixels, and a single factor scales them to world units.
 */
#include "engine/render/TextMesh.h"

#include "engine/Transform.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBatch.h"

namespace engine {

TextMesh::TextMesh() {
    material().lit = false;
}

void TextMesh::SetText(std::string text) {
    m_text = std::move(text);
}

void TextMesh::Refresh() {
    // Alignment and pixelSize are public fields, so changes to them are found here by comparing.
    // The laid pixel size starts at 0, so the default of 64 forces a first layout.
    if (m_laidPixelSize == pixelSize && m_laidAlign == alignment && m_laidText == m_text) {
        return;
    }
    m_laidText = m_text;
    m_laidAlign = alignment;
    m_laidPixelSize = pixelSize;
    GlyphAtlas::Lay(m_text, {pixelSize}, alignment, 0, m_layout);
}

Vec2 TextMesh::blockSize() {
    Refresh();
    const int lineHeight = Font::LineHeight(pixelSize);
    if (lineHeight <= 0) {
        return Vec2(0.f);
    }
    return m_layout.size * (characterSize / static_cast<float>(lineHeight));
}

void TextMesh::Draw(WorldBatch& batch, const FrameLighting& lighting) {
    const Vec2 s = blockSize();
    if (s.x <= 0.f) {
        return;
    }
    // The check above also keeps this from dividing by a zero width.
    const float unitsPerPixel = s.x / m_layout.size.x;
    const float left = -s.x * ui::HorizontalFactor(anchor);
    const float top = s.y * ui::VerticalFactorFromTop(anchor);
    const Mat4 world = transform().localToWorld();
    const Vec3 normal = glm::normalize(Vec3(world * Vec4(0.f, 0.f, -1.f, 0.f)));
    const Color c = Shaded(m_color, lighting, normal);
    for (const GlyphAtlas::Placed& glyph : m_layout.glyphs) {
        Texture* sheet = GlyphAtlas::SheetOf({pixelSize}, glyph.sheet);
        if (!sheet) {
            continue;
        }
        const Vec2 sheetSize(static_cast<float>(sheet->width()),
                             static_cast<float>(sheet->height()));
        const Vec2 low = glyph.texel / sheetSize;
        const Vec2 high = (glyph.texel + glyph.size) / sheetSize;
        const float x0 = left + glyph.position.x * unitsPerPixel;
        const float x1 = x0 + glyph.size.x * unitsPerPixel;
        // Layout y grows downwards and world y upwards, hence the subtraction.
        const float y0 = top - glyph.position.y * unitsPerPixel;
        const float y1 = y0 - glyph.size.y * unitsPerPixel;
        const auto corner = [&](float x, float y, float u, float v) {
            return WorldVertex{Vec3(world * Vec4(x, y, 0.f, 1.f)), c, {u, v}};
        };
        batch.AddQuad({corner(x0, y0, low.x, low.y), corner(x1, y0, high.x, low.y),
                       corner(x1, y1, high.x, high.y), corner(x0, y1, low.x, high.y)},
                      sheet, sortingOrder);
    }
}

}  // namespace engine

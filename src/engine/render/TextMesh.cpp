/*
 * Draws text as one quad textured with a rendered picture of it. Refresh remakes the picture when
 * text, alignment or pixel size differ from those it was made with; blockSize calls it first, and
 * Draw starts with blockSize, so the two work from a current picture. Character size, anchor and
 * colour only scale, place and tint it.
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
    // The picture is remade at the next blockSize or Draw, so several changes in between cost one
    // rendering.
    m_text = std::move(text);
}

void TextMesh::Refresh() {
    if (m_picturePixelSize == pixelSize && m_pictureAlign == alignment && m_pictureText == m_text) {
        return;
    }
    // Noted even if rendering yields no picture, so a failure is not repeated until one of the
    // inputs changes.
    m_pictureText = m_text;
    m_pictureAlign = alignment;
    m_picturePixelSize = pixelSize;
    m_picture = Font::Render(m_text, pixelSize, alignment);
}

Vec2 TextMesh::blockSize() {
    Refresh();
    const int lineHeight = Font::LineHeight(pixelSize);
    if (!m_picture || lineHeight <= 0) {
        return Vec2(0.f);
    }
    // With characterSize 1 and a line height of 80 pixels, a 400x160 picture measures 5 by 2
    // units.
    return Vec2(m_picture->width(), m_picture->height()) * (characterSize / lineHeight);
}

void TextMesh::Draw(WorldBatch& batch, const FrameLighting& lighting) {
    const Vec2 s = blockSize();
    if (s.x <= 0.f) {
        return;
    }
    // A factor of 0 puts the block's left edge on the object, 0.5 its middle and 1 its right edge;
    // the line below does the same from the top down.
    const float left = -s.x * ui::HorizontalFactor(anchor);
    const float top = s.y * ui::VerticalFactorFromTop(anchor);
    const Mat4 world = transform().localToWorld();
    const Vec3 normal = glm::normalize(Vec3(world * Vec4(0.f, 0.f, -1.f, 0.f)));
    const Color c = Shaded(m_color, lighting, normal);
    const auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{Vec3(world * Vec4(x, y, 0.f, 1.f)), c, {u, v}};
    };
    batch.AddQuad({corner(left, top, 0.f, 0.f), corner(left + s.x, top, 1.f, 0.f),
                   corner(left + s.x, top - s.y, 1.f, 1.f), corner(left, top - s.y, 0.f, 1.f)},
                  m_picture.get(), sortingOrder);
}

}  // namespace engine

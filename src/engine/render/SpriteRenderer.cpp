/*
 * Turns a sprite into one tinted, textured quad for the world batch. Draw places the four corners
 * around the pivot, takes them to the world, and asks the batch where they land in output pixels.
 * TextureAt uses those positions to choose between the sprite's own texture and a picture made for
 * that exact size, which SteadySize grants only to sizes that hold still.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldBatch.h"

#include <algorithm>

namespace engine {

// A new size restarts the count at 1, so it is granted on its eighth frame in a row. The count
// stops at kFrames, which keeps the equality below true from then on.
bool SteadySize::Holds(glm::ivec2 pixels) {
    if (m_frames > 0 && pixels == m_pixels) {
        m_frames = std::min(m_frames + 1, kFrames);
    } else {
        // The first size is taken as settled: most sprites are never drawn at another.
        m_frames = m_frames == 0 ? kFrames : 1;
        m_pixels = pixels;
    }
    return m_frames == kFrames;
}

SpriteRenderer::SpriteRenderer() {
    material().lit = false;
}

Vec2 SpriteRenderer::drawnSize() const {
    // Both sides must be positive: a size of (2, 0) is ignored whole.
    if (size.x > 0.f && size.y > 0.f) {
        return size;
    }
    return sprite ? sprite->size() : Vec2(1.f);
}

void SpriteRenderer::Draw(WorldBatch& batch, const FrameLighting& lighting) {
    const Vec2 s = drawnSize();
    const Vec2 pivot = sprite ? sprite->pivot() : Vec2(0.5f);
    const float left = -pivot.x * s.x;
    const float bottom = -pivot.y * s.y;
    const Mat4 world = transform().localToWorld();
    const Vec3 normal = glm::normalize(Vec3(world * Vec4(0.f, 0.f, -1.f, 0.f)));
    const Color c = Shaded(m_color, lighting, normal);
    const float u0 = flipX ? 1.f : 0.f;
    const float u1 = 1.f - u0;
    const float v0 = flipY ? 1.f : 0.f;
    const float v1 = 1.f - v0;
    const auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{Vec3(world * Vec4(x, y, 0.f, 1.f)), c, {u, v}};
    };
    // TextureAt relies on this order: top left, top right, bottom right, bottom left.
    const std::array<WorldVertex, 4> corners{
        corner(left, bottom + s.y, u0, v0), corner(left + s.x, bottom + s.y, u1, v0),
        corner(left + s.x, bottom, u1, v1), corner(left, bottom, u0, v1)};
    Texture* texture = nullptr;
    if (sprite) {
        texture =
            TextureAt({batch.PixelOf(corners[0].position), batch.PixelOf(corners[1].position),
                       batch.PixelOf(corners[2].position), batch.PixelOf(corners[3].position)});
    }
    batch.AddQuad(corners, texture, sortingOrder);
}

Texture* SpriteRenderer::TextureAt(const std::array<Vec2, 4>& pixels) {
    // Upright, the quad is drawn as a rectangle: its width and height are truncated from the
    // differences of its corners, as the rectangle's are.
    const bool upright = pixels[0].y == pixels[1].y && pixels[2].y == pixels[3].y &&
                         pixels[0].x == pixels[3].x && pixels[1].x == pixels[2].x;
    // Corners 0 and 2 are opposite, and a mirrored scale may swap them.
    const Vec2 low = glm::min(pixels[0], pixels[2]);
    const Vec2 high = glm::max(pixels[0], pixels[2]);
    const glm::ivec2 size(high - low);
    // Holds comes last, so turned or oversized frames do not touch its count.
    if (!upright || size.x > Sprite::kLargestPixels || size.y > Sprite::kLargestPixels ||
        !m_steady.Holds(size)) {
        return sprite->texture().get();
    }
    return sprite->TextureFor(Vec2(size));
}

}  // namespace engine

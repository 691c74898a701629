/*
 * Turns a sprite, a tint and a size into one quad in the object's xy plane. Draw takes the extent
 * from drawnSize, offsets it by the pivot and moves the corners by the object's world matrix; all
 * four share one shaded colour.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldBatch.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    material().lit = false;
}

Vec2 SpriteRenderer::drawnSize() const {
    // Both sides must be positive: a size of (2, 0) still falls back to the sprite's own, or to
    // 1x1 without a sprite.
    if (size.x > 0.f && size.y > 0.f) {
        return size;
    }
    return sprite ? sprite->size() : Vec2(1.f);
}

void SpriteRenderer::Draw(WorldBatch& batch, const FrameLighting& lighting) {
    const Vec2 s = drawnSize();
    const Vec2 pivot = sprite ? sprite->pivot() : Vec2(0.5f);
    // A 2x1 picture with its pivot at (0.5, 0.5) runs from -1 to 1 across and from -0.5 to 0.5
    // upwards.
    const float left = -pivot.x * s.x;
    const float bottom = -pivot.y * s.y;
    const Mat4 world = transform().localToWorld();
    // The zero w leaves the object's position out of the direction; the picture faces its local
    // -z.
    const Vec3 normal = glm::normalize(Vec3(world * Vec4(0.f, 0.f, -1.f, 0.f)));
    const Color c = Shaded(m_color, lighting, normal);
    // Mirroring swaps texture coordinates and leaves the corners, and so the pivot, where they
    // are.
    const float u0 = flipX ? 1.f : 0.f;
    const float u1 = 1.f - u0;
    const float v0 = flipY ? 1.f : 0.f;
    const float v1 = 1.f - v0;
    const auto corner = [&](float x, float y, float u, float v) {
        return WorldVertex{Vec3(world * Vec4(x, y, 0.f, 1.f)), c, {u, v}};
    };
    batch.AddQuad({corner(left, bottom + s.y, u0, v0), corner(left + s.x, bottom + s.y, u1, v0),
                   corner(left + s.x, bottom, u1, v1), corner(left, bottom, u0, v1)},
                  sprite ? sprite->texture().get() : nullptr, sortingOrder);
}

}  // namespace engine

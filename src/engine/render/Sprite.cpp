/*
 * Pairs a shared texture with its world size and pivot, with the size given outright or worked out
 * from the pixel count.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Vec2 size, Vec2 pivot)
    : m_texture(std::move(texture)), m_size(size), m_pivot(pivot) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        return nullptr;
    }
    // At 100 pixels per unit a 200x50 texture measures 2 by 0.5. The lower limit keeps a zero or
    // negative density from dividing by zero or mirroring the size.
    const Vec2 size = Vec2(texture->width(), texture->height()) / std::max(pixelsPerUnit, 1e-3f);
    return std::make_shared<Sprite>(std::move(texture), size);
}

}  // namespace engine

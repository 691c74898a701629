#include "engine/render/Sprite.h"

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Vec2 size, Vec2 pivot,
               std::shared_ptr<const VectorSprite> recipe)
    : m_texture(std::move(texture)), m_size(size), m_pivot(pivot), m_recipe(std::move(recipe)) {}

Texture* Sprite::TextureFor(Vec2 pixels) {
    if (!m_recipe) {
        return m_texture.get();
    }
    // A rectangle is drawn its width and height truncated (as SDL rounds them): a picture of
    // that size is copied as it is, one a pixel larger would be resampled at every frame. The
    // slack takes in the rounding of the corners, whose difference gives the drawn size.
    constexpr float kCornerSlack = 1e-3f;
    const glm::ivec2 size(
        glm::floor(glm::clamp(pixels, Vec2(1.f), Vec2(kLargestPixels)) + kCornerSlack));
    if (size == glm::ivec2(m_recipe->pixelWidth(), m_recipe->pixelHeight())) {
        return m_texture.get();
    }
    for (const Sized& sized : m_sized) {
        if (sized.pixels == size) {
            return sized.texture.get();
        }
    }
    if (m_sized.size() >= kMostSizes) {
        return m_texture.get();
    }
    auto texture = SpriteCache::TextureOf(m_recipe->AtPixels(size.x, size.y));
    if (!texture) {
        return m_texture.get();
    }
    texture->SetBlend(m_texture->blend());
    m_sized.push_back({size, std::move(texture)});
    return m_sized.back().texture.get();
}

}  // namespace engine

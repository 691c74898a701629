#include "engine/render/Sprite.h"

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorSprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Vec2 size, Vec2 pivot,
               std::shared_ptr<const VectorSprite> recipe)
    : m_texture(std::move(texture)), m_size(size), m_pivot(pivot), m_recipe(std::move(recipe)) {}

Texture* Sprite::TextureFor(Vec2 pixels) {
    if (!m_recipe) {
        return m_texture.get();
    }
    // The recipe's resolution counts pixels along the longer side of its box.
    constexpr float kLargest = 2048.f;
    const Vec2 box = m_recipe->size();
    const float along = std::clamp(box.x >= box.y ? pixels.x : pixels.y, 1.f, kLargest);
    const int resolution = static_cast<int>(std::lround(along));
    if (resolution == m_recipe->resolution()) {
        return m_texture.get();
    }
    for (const Sized& sized : m_sized) {
        if (sized.resolution == resolution) {
            return sized.texture.get();
        }
    }
    if (m_sized.size() >= kMostSizes) {
        return m_texture.get();
    }
    auto texture = SpriteCache::TextureOf(m_recipe->AtResolution(resolution));
    if (!texture) {
        return m_texture.get();
    }
    texture->SetBlend(m_texture->blend());
    m_sized.push_back({resolution, std::move(texture)});
    return m_sized.back().texture.get();
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        return nullptr;
    }
    const Vec2 size = Vec2(texture->width(), texture->height()) / std::max(pixelsPerUnit, 1e-3f);
    return std::make_shared<Sprite>(std::move(texture), size);
}

}  // namespace engine

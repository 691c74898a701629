#pragma once

#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;
class VectorSprite;

// A picture as renderers and UI images use it: a texture, its size in world units and its
// pivot (0..1 from the bottom-left corner). Registered as a resource ("Sprites/Bird") by the
// authored scene, usually rasterised from a VectorSprite.
class Sprite {
public:
    // `recipe`: the vector art the texture was rasterised from, to rasterise it at other sizes.
    Sprite(std::shared_ptr<Texture> texture, Vec2 size, Vec2 pivot = {0.5f, 0.5f},
           std::shared_ptr<const VectorSprite> recipe = nullptr);
    // A texture shown at `pixelsPerUnit` texture pixels per world unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    Vec2 size() const { return m_size; }
    Vec2 pivot() const { return m_pivot; }

    // The picture to draw the sprite `pixels` large (width and height in output pixels): vector
    // art rasterised again at that size (stretched with the rect), through the sprite cache,
    // so it is copied without resampling. A few sizes are kept for each sprite; past them, and for
    // a sprite without a recipe, the texture is drawn scaled.
    Texture* TextureFor(Vec2 pixels);
    // The largest width or height rasterised again.
    static constexpr float kLargestPixels = 2048.f;

private:
    struct Sized {
        glm::ivec2 pixels{0};
        std::shared_ptr<Texture> texture;
    };
    // Enough for one picture drawn at a few sizes on one screen (the home screen's clouds).
    static constexpr size_t kMostSizes = 4;

    std::shared_ptr<Texture> m_texture;
    Vec2 m_size;
    Vec2 m_pivot;
    std::shared_ptr<const VectorSprite> m_recipe;
    std::vector<Sized> m_sized;
};

}  // namespace engine

#pragma once

#include "engine/Math.h"

#include <memory>

namespace engine {

class Texture;

// A picture as renderers and UI images use it: a texture, its size in world units and its
// pivot (0..1 from the bottom-left corner). Registered as a resource ("Sprites/Bird") by the
// authored scene, usually rasterised from a VectorSprite.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // A texture shown at `pixelsPerUnit` texture pixels per world unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    Vec2 size() const { return m_size; }
    Vec2 pivot() const { return m_pivot; }

private:
    std::shared_ptr<Texture> m_texture;
    Vec2 m_size;
    Vec2 m_pivot;
};

}  // namespace engine

#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Sprite;

// A flat picture in the object's xy plane: the sprite's texture (or a plain rectangle when
// there is no sprite) tinted by the colour, `size` world units before the object's scale
// (zero takes the sprite's own size), optionally mirrored.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer>, public ColorTarget {
public:
    std::shared_ptr<Sprite> sprite;
    Vec2 size{0.f};
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer();

    Color color() const override { return m_color; }
    void SetColor(const Color& c) override { m_color = c; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }

    // World-unit size drawn before the object's scale.
    Vec2 drawnSize() const;

    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;

private:
    Color m_color{1.f};
};

}  // namespace engine

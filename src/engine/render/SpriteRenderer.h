#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>

namespace engine {

class Sprite;
class Texture;

// Tells the sizes a renderer holds from those it passes through: the size of its first frame,
// and one it has been drawn at for some frames in a row. Only those get a picture of their own,
// so a scale in motion is drawn resampled instead of rasterised again at every frame.
class SteadySize {
public:
    // Takes this frame's size (width and height in output pixels).
    bool Holds(glm::ivec2 pixels);

private:
    static constexpr int kFrames = 8;
    glm::ivec2 m_pixels{0};
    int m_frames = 0;
};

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
    // The picture to draw the sprite with, its corners at `pixels` (in the order they are
    // added): copied as it is when the sprite is drawn upright at a size it holds.
    Texture* TextureAt(const std::array<Vec2, 4>& pixels);

    Color m_color{1.f};
    SteadySize m_steady;
};

}  // namespace engine

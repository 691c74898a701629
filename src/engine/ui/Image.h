#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace engine::ui {

// A sprite (or a plain rectangle when there is none) stretched over the rect and tinted by
// the colour. `fillAmount` shows only the left part of the image: 0.25 draws the left quarter
// of the rect with the left quarter of the sprite (progress bars).
class Image : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1.f;
    // Keeps the sprite's aspect ratio, centred in the rect.
    bool preserveAspect = false;

    void Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) override;
    // The sprite's art at the size the rect draws it, rasterised and uploaded.
    void Prepare(DrawContext& draw, const RectTransform& rect) override;

private:
    // Where the whole sprite goes in the rect's own space.
    Rect DrawnArea(const RectTransform& rect) const;

    // The sprite's picture at the drawn size, held from its preparation to the first draw.
    std::shared_ptr<Texture> m_prepared;
};

}  // namespace engine::ui

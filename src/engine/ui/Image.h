#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Sprite;
}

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
};

}  // namespace engine::ui

#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace engine {
class Sprite;
}

// A texture shown through a window of texture coordinates, repeated where the window reaches
// past the texture's edge: uvRect (0,0)-(1,1) shows the texture once; moving its origin
// scrolls it, and a size of 3 tiles it three times. Coordinates run from the texture's
// lower-left corner, y up.
class RawImage : public engine::Cloneable<RawImage, engine::ui::Graphic> {
public:
    // Past this many copies along an axis the window is drawn cut short.
    static constexpr int kMaxTilesPerAxis = 16;

    std::shared_ptr<engine::Sprite> sprite;
    engine::ui::Rect uvRect{engine::Vec2(0.f), engine::Vec2(1.f)};

    void Draw(engine::DrawContext& draw, const engine::ui::RectTransform& rect,
              const engine::Color& tint) override;
};

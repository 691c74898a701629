#pragma once

#include "engine/Behaviour.h"
#include "engine/ColorTarget.h"
#include "engine/Math.h"

namespace engine {
class DrawContext;
}

namespace engine::ui {

class RectTransform;

// A widget that draws into its rect with a tint colour (images, texts); colour and alpha
// tweens reach it as a ColorTarget. Graphics that are raycast targets take pointer presses,
// so a panel's backdrop keeps taps off whatever lies behind it.
class Graphic : public Behaviour, public ColorTarget {
public:
    Color color() const override { return m_color; }
    void SetColor(const Color& color) override { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    bool raycastTarget = true;

    // Draws into the rect of `rect` (the object's RectTransform).
    virtual void Draw(DrawContext& draw, const RectTransform& rect) = 0;

protected:
    Color m_color{1.f};
};

}  // namespace engine::ui

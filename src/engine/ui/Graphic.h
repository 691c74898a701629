#pragma once

#include "engine/Behaviour.h"
#include "engine/ColorTarget.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class DrawContext;
class RenderTarget;
class Texture;
}  // namespace engine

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

    // Draws into `rect` (the object's RectTransform), the colour multiplied by `tint` (a held
    // or switched-off button's shade).
    virtual void Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) = 0;
    // Makes ahead what the first Draw into `rect` would make (a text's font size and glyphs),
    // shown or not, so that a screen appearing for the first time allocates nothing.
    virtual void Prepare(DrawContext& /*draw*/, const RectTransform& /*rect*/) {}

protected:
    // The target to upload prepared pictures for: null when it draws from the pictures' own
    // pixels (a software renderer).
    static RenderTarget* UploadTarget(DrawContext& draw);
    // A rectangle of widget space (y up) through `toCanvas`, with texture coordinates `uv`
    // (0..1, v down from the top of the texture).
    static void DrawQuad(DrawContext& draw, const glm::mat3& toCanvas, const Rect& local,
                         const Rect& uv, const Color& color, Texture* texture);

    Color m_color{1.f};
};

}  // namespace engine::ui

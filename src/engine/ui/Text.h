#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine::ui {

class TextImage;

// A UI label in DejaVu Sans, tinted by the colour. The rendered glyphs are kept until the
// text, size or wrapping width changes. Labels do not take presses unless asked to.
class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    // Height of a line in canvas units.
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    // Long lines wrap at the rect's width; otherwise they run past it.
    bool wrap() const { return m_wrap; }
    void SetWrap(bool wrap);

    Alignment alignment = Alignment::MiddleCenter;
    // Text wider than the rect is drawn smaller, whole, instead of running past its edge.
    bool shrinkToFit = false;
    // A rim of this colour round the glyphs, `outlineWidth` canvas units wide, so that the
    // text reads over any backdrop; none while the width is 0. It fades with the text.
    Color outlineColor{0.f, 0.f, 0.f, 1.f};
    float outlineWidth = 0.f;

    void Draw(DrawContext& draw, const RectTransform& rect, const Color& tint) override;

private:
    std::string m_text;
    int m_fontSize = 40;
    bool m_wrap = true;
    // Shared by copies until one of them changes; rebuilt at the next draw.
    std::shared_ptr<const TextImage> m_image;
};

}  // namespace engine::ui

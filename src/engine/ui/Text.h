#pragma once

#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <string>

namespace engine::ui {

// A UI label in DejaVu Sans, tinted by the colour, its glyphs drawn from the atlas at the
// output's pixel size (so labels stay sharp in a large window). The layout is kept until the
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
    // The look, the glyphs of the current text and room for its layout.
    void Prepare(DrawContext& draw, const RectTransform& rect) override;
    // Where the glyphs land in the rect's own space when drawn at `pixelsPerUnit` output
    // pixels a canvas unit: what a player sees of the label. Empty for an empty text.
    Rect GlyphRect(const RectTransform& rect, float pixelsPerUnit);

private:
    // Lays the text out again when what it depends on changed since the last time.
    void Lay(const RectTransform& rect, float pixelsPerUnit);
    GlyphAtlas::Look LookAt(float pixelsPerUnit) const;

    std::string m_text;
    int m_fontSize = 40;
    bool m_wrap = true;
    // How the layout was made: it is made again at the next draw when any of these changed.
    struct Laid {
        std::string text;
        GlyphAtlas::Look look;
        int wrapPixels = 0;
        Font::Align align = Font::Align::Left;
    };
    Laid m_laid;
    GlyphAtlas::Layout m_layout;
};

}  // namespace engine::ui

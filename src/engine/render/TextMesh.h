#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Alignment.h"

#include <string>

namespace engine {

// Text in the world, in the object's xy plane: one line is `characterSize` world units high
// (before the object's scale); `anchor` says which point of the text block sits on the
// object. Its glyphs come from the atlas, laid out when the text changes and kept until it
// changes again; colour changes only tint it.
class TextMesh : public Cloneable<TextMesh, Renderer>, public ColorTarget {
public:
    float characterSize = 1.f;
    ui::Alignment anchor = ui::Alignment::MiddleCenter;
    Font::Align alignment = Font::Align::Center;
    // Font size of the picture in pixels; larger is sharper up close.
    int pixelSize = 64;

    TextMesh();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    Color color() const override { return m_color; }
    void SetColor(const Color& c) override { m_color = c; }

    // World size of the text block before the object's scale (zero when nothing is drawn).
    Vec2 blockSize();

    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;

private:
    void Refresh();

    std::string m_text;
    Color m_color{1.f};
    GlyphAtlas::Layout m_layout;
    std::string m_laidText;
    Font::Align m_laidAlign = Font::Align::Center;
    int m_laidPixelSize = 0;
};

}  // namespace engine

#pragma once

#include "engine/Math.h"
#include "engine/render/Font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class RenderTarget;
class Texture;

// The font's glyphs rendered once per look (pixel size) and packed into sheets per look,
// so a text is laid out from pictures already made: a changed score or counter is drawn
// without shaping or rendering anything, and without allocating once its glyphs are in. Each
// glyph picture is what SDL2_ttf renders for the glyph alone (white on transparent, the line's
// full height), placed at the pen position with the font's kerning, lines split at '\n' and
// wrapped at spaces.
class GlyphAtlas {
public:
    // How glyphs look; a look has its own glyph pictures.
    struct Look {
        int pixelSize = 0;
        bool operator==(const Look&) const = default;
        bool operator<(const Look& other) const { return pixelSize < other.pixelSize; }
    };

    // A glyph of a laid-out text: where it goes in pixels from the text block's top-left, and
    // which pixels of which sheet it shows.
    struct Placed {
        Vec2 position{0.f};
        Vec2 size{0.f};
        Vec2 texel{0.f};
        int sheet = 0;
    };

    // A line of a laid-out text: where its glyphs end and its width in pixels.
    struct Line {
        size_t end = 0;
        float width = 0.f;
    };

    // A laid-out text; its storage is kept when it is laid out again.
    struct Layout {
        std::vector<Placed> glyphs;
        std::vector<Line> lines;
        // The text block in pixels; zero when nothing shows.
        Vec2 size{0.f};
        Look look;
    };

    // Lays `utf8` out in `look` into `out`, wrapped at `wrapWidth` pixels (0: only at line
    // breaks), lines aligned to each other by `align`. Without a font, nothing shows.
    static void Lay(std::string_view utf8, const Look& look, Font::Align align, int wrapWidth,
                    Layout& out);
    // Everything laying `utf8` out in `look` for the first time would make, made now: the
    // look, the glyphs' pictures and the sheet they may need (uploaded for `target` when
    // given). The glyphs still take their cells when first laid out, so the sheets are packed
    // as they would be without it.
    static void Prepare(std::string_view utf8, const Look& look, RenderTarget* target);
    // A sheet of the glyphs of `look`; null when there is no such sheet.
    static Texture* SheetOf(const Look& look, int sheet);
    // The glyphs rendered so far over every look: it grows only with a new glyph or look.
    static size_t GlyphCount();
};

}  // namespace engine

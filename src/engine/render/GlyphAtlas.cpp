#include "engine/render/GlyphAtlas.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Where a glyph's picture is in the atlas and how it sits on the line.
struct Glyph {
    SDL_Rect cell{0, 0, 0, 0};
    int sheet = 0;
    // The cell's left edge from the pen.
    int left = 0;
    int advance = 0;
    // A glyph without ink (a space) has no cell.
    bool inked = false;
    // A glyph rendered ahead waits here for its cell until it is first laid out.
    SDL_Surface* picture = nullptr;
};

// What counters show (scores, coins, times, gains): rendered with every look as it is made, so
// a figure met for the first time in play is only copied into its cell.
constexpr std::string_view kFigures = "0123456789+./";
// Sheets made ahead for a look, at most: a long text's glyphs fill two or three.
constexpr size_t kMostSpares = 3;

// The glyphs of one look, packed on shelves into sheets; a full sheet is followed by a new one
// twice as tall, up to eight lines (a sheet never moves or changes size, so triangles already
// queued with it stay good). Most looks show a few short texts: their first sheet holds one
// line of glyphs.
class Page {
public:
    explicit Page(TTF_Font* font)
        : m_font(font),
          m_lineHeight(TTF_FontHeight(font)),
          m_width(std::clamp(8 * m_lineHeight, 128, 1024)) {
        for (const char figure : kFigures) {
            m_glyphs.emplace(static_cast<uint32_t>(figure), Render(static_cast<uint32_t>(figure)));
        }
    }

    TTF_Font* font() const { return m_font; }
    Texture* sheet(int index) const {
        return index >= 0 && static_cast<size_t>(index) < m_sheets.size() ? m_sheets[index].get()
                                                                          : nullptr;
    }

    size_t glyphCount() const { return m_glyphs.size(); }

    // Glyphs take their cells in the order they are first laid out, whether rendered then or
    // ahead, so the sheets are packed the same either way.
    const Glyph& Of(uint32_t codepoint) {
        Glyph& glyph = Rendered(codepoint);
        if (glyph.picture) {
            Settle(glyph);
        }
        return glyph;
    }

    // Renders the glyph ahead of its first layout; it takes its cell then.
    void Prepare(uint32_t codepoint) { Rendered(codepoint); }

    // Makes the sheets that the glyphs rendered ahead may need, uploaded for `target`, so that
    // laying them out allocates nothing.
    void PrepareRoom(RenderTarget* target) {
        while (m_spares.size() < kMostSpares && MayOverflow()) {
            auto sheet = MakeSheet(m_sheets.size() + m_spares.size());
            if (!sheet) {
                return;
            }
            // Measured once, so the first measure of the sheet in use finds room for it.
            sheet->opaqueArea();
            m_spares.push_back(std::move(sheet));
        }
        m_sheets.reserve(m_sheets.size() + m_spares.size());
        if (!target) {
            return;
        }
        for (const auto& sheet : m_spares) {
            sheet->For(*target);
        }
    }

private:
    Glyph& Rendered(uint32_t codepoint) {
        auto it = m_glyphs.find(codepoint);
        if (it == m_glyphs.end()) {
            it = m_glyphs.emplace(codepoint, Render(codepoint)).first;
        }
        return it->second;
    }

    // Whether the glyphs waiting for a cell might not all fit in what is left of the sheets,
    // those made ahead included. Cells are at most a line tall, so a sheet is rows of lines;
    // a row may end with up to a glyph's width unused.
    bool MayOverflow() const {
        int waiting = 0;
        int widest = 0;
        for (const auto& [codepoint, glyph] : m_glyphs) {
            if (glyph.picture) {
                waiting += glyph.picture->w;
                widest = std::max(widest, glyph.picture->w);
            }
        }
        if (waiting == 0) {
            return false;
        }
        int rows = 0;
        int room = 0;
        if (!m_sheets.empty()) {
            const int rowsBelow =
                std::max(0, (m_sheets.back()->height() - m_shelfY - m_lineHeight) / m_lineHeight);
            rows = rowsBelow + 1;
            room = (m_width - m_shelfX) + rowsBelow * m_width;
        }
        for (const auto& sheet : m_spares) {
            const int lines = sheet->height() / m_lineHeight;
            rows += lines;
            room += lines * m_width;
        }
        return waiting + rows * widest > room;
    }

    // The sheet at `index`: twice as tall as the one before, up to eight lines.
    std::shared_ptr<Texture> MakeSheet(size_t index) const {
        const int lines = std::min(8, 1 << std::min<size_t>(index, 3));
        return Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, m_width, lines * m_lineHeight,
                                                                   32, SDL_PIXELFORMAT_RGBA32));
    }

    // The glyph's metrics and its picture in the sheets' format, not yet in a cell.
    Glyph Render(uint32_t codepoint) {
        Glyph glyph;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        if (TTF_GlyphMetrics32(m_font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) !=
            0) {
            return glyph;
        }
        glyph.left = std::min(0, minX);
        SDL_Surface* drawn = TTF_RenderGlyph32_Blended(m_font, codepoint, {255, 255, 255, 255});
        if (!drawn) {
            return glyph;
        }
        if (maxX > minX && drawn->w <= m_width && drawn->h <= m_lineHeight) {
            glyph.picture = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        }
        SDL_FreeSurface(drawn);
        return glyph;
    }

    // Copies the glyph's picture into a cell of its own. The sheet is brought up to date a
    // whole row wide: a part of a row would be copied aside first by some renderers.
    void Settle(Glyph& glyph) {
        SDL_Surface* picture = std::exchange(glyph.picture, nullptr);
        if (Place(picture->w, picture->h, glyph)) {
            Texture& sheet = *m_sheets[static_cast<size_t>(glyph.sheet)];
            SDL_Surface* pixels = sheet.surface();
            for (int y = 0; y < picture->h; ++y) {
                std::memcpy(static_cast<uint8_t*>(pixels->pixels) +
                                (glyph.cell.y + y) * pixels->pitch + glyph.cell.x * 4,
                            static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch,
                            static_cast<size_t>(picture->w) * 4);
            }
            sheet.PixelsChanged(0, glyph.cell.y, sheet.width(), glyph.cell.h);
            glyph.inked = true;
        }
        SDL_FreeSurface(picture);
    }

    // Finds room for a w x h cell, on a new sheet when the last one is full.
    bool Place(int w, int h, Glyph& glyph) {
        if (m_shelfX + w > m_width) {
            m_shelfY += m_shelfHeight;
            m_shelfX = 0;
            m_shelfHeight = 0;
        }
        if (m_sheets.empty() || m_shelfY + h > m_sheets.back()->height()) {
            std::shared_ptr<Texture> texture;
            if (m_spares.empty()) {
                texture = MakeSheet(m_sheets.size());
            } else {
                texture = std::move(m_spares.front());
                m_spares.erase(m_spares.begin());
            }
            if (!texture) {
                spdlog::error("render: cannot make room for more glyphs: {}", SDL_GetError());
                return false;
            }
            m_sheets.push_back(std::move(texture));
            m_shelfX = 0;
            m_shelfY = 0;
            m_shelfHeight = 0;
        }
        glyph.cell = {m_shelfX, m_shelfY, w, h};
        glyph.sheet = static_cast<int>(m_sheets.size()) - 1;
        m_shelfX += w;
        m_shelfHeight = std::max(m_shelfHeight, h);
        return true;
    }

    TTF_Font* m_font = nullptr;
    int m_lineHeight = 0;
    int m_width = 0;
    std::vector<std::shared_ptr<Texture>> m_sheets;
    // The next sheets, made ahead of need, in order.
    std::vector<std::shared_ptr<Texture>> m_spares;
    std::unordered_map<uint32_t, Glyph> m_glyphs;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
};

// Pages by look. Never destroyed, so pictures held in statics can still leave at exit.
std::map<GlyphAtlas::Look, Page>& Pages() {
    static auto* pages = new std::map<GlyphAtlas::Look, Page>;
    return *pages;
}

Page* PageOf(const GlyphAtlas::Look& look) {
    auto& pages = Pages();
    if (auto it = pages.find(look); it != pages.end()) {
        return &it->second;
    }
    TTF_Font* font = look.pixelSize > 0 ? Font::Open(look.pixelSize) : nullptr;
    return font ? &pages.emplace(look, Page(font)).first->second : nullptr;
}

// The next code point of `text` from `at` (which moves past it); a malformed byte reads as
// the replacement character.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    const int extra = lead < 0x80         ? 0
                      : (lead >> 5) == 6  ? 1
                      : (lead >> 4) == 14 ? 2
                      : (lead >> 3) == 30 ? 3
                                          : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) {
        return extra == 0 ? lead : 0xFFFD;
    }
    uint32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(at) >> 6) != 2) {
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (byte(at++) & 0x3F);
    }
    return codepoint;
}

// Fills a layout glyph by glyph, line by line.
class LineBuilder {
public:
    LineBuilder(GlyphAtlas::Layout& out, Page& page, int wrapWidth)
        : m_out(out),
          m_page(page),
          m_wrapWidth(wrapWidth),
          m_lineSkip(TTF_FontLineSkip(page.font())) {}

    void Add(uint32_t codepoint) {
        if (codepoint == '\n') {
            EndLine(m_out.glyphs.size(), m_pen);
            return;
        }
        const Glyph& glyph = m_page.Of(codepoint);
        if (m_previous != 0) {
            m_pen += TTF_GetFontKerningSizeGlyphs32(m_page.font(), m_previous, codepoint);
        }
        m_previous = codepoint;
        if (codepoint == ' ') {
            m_breakAt = m_out.glyphs.size();
            m_penAtBreak = m_pen;
            m_penAfterBreak = m_pen + glyph.advance;
        } else if (m_wrapWidth > 0 && m_pen + glyph.advance > m_wrapWidth && m_breakAt != kNone) {
            Wrap();
        }
        if (glyph.inked) {
            m_out.glyphs.push_back(
                {{static_cast<float>(m_pen + glyph.left), Top()},
                 {static_cast<float>(glyph.cell.w), static_cast<float>(glyph.cell.h)},
                 {static_cast<float>(glyph.cell.x), static_cast<float>(glyph.cell.y)},
                 glyph.sheet});
        }
        m_pen += glyph.advance;
    }

    // Ends the last line and aligns the lines to each other.
    void Finish(Font::Align align) {
        EndLine(m_out.glyphs.size(), m_pen);
        const float factor = align == Font::Align::Center  ? 0.5f
                             : align == Font::Align::Right ? 1.f
                                                           : 0.f;
        float widest = 0.f;
        for (const auto& line : m_out.lines) {
            widest = std::max(widest, line.width);
        }
        size_t first = 0;
        for (const auto& line : m_out.lines) {
            const float shift = std::floor((widest - line.width) * factor);
            for (size_t i = first; i < line.end; ++i) {
                m_out.glyphs[i].position.x += shift;
            }
            first = line.end;
        }
        if (widest > 0.f) {
            const int lines = static_cast<int>(m_out.lines.size());
            m_out.size = {widest, static_cast<float>((lines - 1) * m_lineSkip +
                                                     TTF_FontHeight(m_page.font()))};
        }
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    float Top() const {
        return static_cast<float>(m_out.lines.size()) * static_cast<float>(m_lineSkip);
    }

    // Moves what follows the last space onto a new line.
    void Wrap() {
        const size_t first = m_breakAt;
        const int start = m_penAfterBreak;
        const int pen = m_pen - start;
        const uint32_t previous = m_previous;
        EndLine(first, m_penAtBreak);
        for (size_t i = first; i < m_out.glyphs.size(); ++i) {
            m_out.glyphs[i].position -= Vec2(static_cast<float>(start), 0.f);
            m_out.glyphs[i].position.y = Top();
        }
        m_pen = pen;
        m_previous = previous;
    }

    void EndLine(size_t end, int width) {
        m_out.lines.push_back({end, static_cast<float>(width)});
        m_pen = 0;
        m_previous = 0;
        m_breakAt = kNone;
    }

    GlyphAtlas::Layout& m_out;
    Page& m_page;
    int m_wrapWidth = 0;
    int m_lineSkip = 0;
    int m_pen = 0;
    uint32_t m_previous = 0;
    // The glyph after the line's last space, and the pen before and after that space.
    size_t m_breakAt = kNone;
    int m_penAtBreak = 0;
    int m_penAfterBreak = 0;
};

}  // namespace

void GlyphAtlas::Lay(std::string_view utf8, const Look& look, Font::Align align, int wrapWidth,
                     Layout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = Vec2(0.f);
    out.look = look;
    Page* page = utf8.empty() ? nullptr : PageOf(look);
    if (!page) {
        return;
    }
    LineBuilder lines(out, *page, wrapWidth);
    for (size_t at = 0; at < utf8.size();) {
        lines.Add(NextCodepoint(utf8, at));
    }
    lines.Finish(align);
}

void GlyphAtlas::Prepare(std::string_view utf8, const Look& look, RenderTarget* target) {
    Page* page = PageOf(look);
    if (!page) {
        return;
    }
    for (size_t at = 0; at < utf8.size();) {
        if (const uint32_t codepoint = NextCodepoint(utf8, at); codepoint != '\n') {
            page->Prepare(codepoint);
        }
    }
    page->PrepareRoom(target);
}

Texture* GlyphAtlas::SheetOf(const Look& look, int sheet) {
    Page* page = PageOf(look);
    return page ? page->sheet(sheet) : nullptr;
}

size_t GlyphAtlas::GlyphCount() {
    size_t count = 0;
    for (const auto& [look, page] : Pages()) {
        count += page.glyphCount();
    }
    return count;
}

}  // namespace engine

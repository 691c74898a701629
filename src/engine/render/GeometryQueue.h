#pragma once

#include "engine/Math.h"
#include "engine/render/QuadBlitter.h"
#include "engine/render/TriangleSpans.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderTarget;
class Texture;

// The triangles of one frame on their way to SDL, in drawing order. What cannot show is
// dropped as it comes in: triangles wholly outside their clip or the picture, triangles with
// no alpha at any corner, and everything drawn before an opaque rectangle that covers the whole
// picture. What is left goes to SDL_RenderGeometryRaw once per run of the same texture and
// clip; triangles that are opaque throughout (no texture or an opaque alpha-blended one, every
// corner at full alpha) are drawn without blending, which gives the same pixels with less work
// (SDL's software renderer blends each untextured triangle through a temporary picture); the
// other untextured triangles are drawn tinting a white pixel, which SDL blends straight into
// the output. On a software target nothing goes to SDL: axis-aligned rectangles of one colour
// are drawn straight into its pixels by a QuadBlitter and every other triangle by TriangleSpans
// (both as SDL would draw them, without its temporary pictures and per-pixel divisions), and
// what later opaque rectangles and triangles cover is left out of them (see SetSkipCovered).
// Buffers are kept from frame to frame.
class GeometryQueue {
public:
    // A corner in output pixels, its colour as bytes r, g, b, a, and its texture coordinates.
    struct Vertex {
        Vec2 pixel{0.f};
        uint32_t color = 0;
        Vec2 uv{0.f};
    };
    struct Clip {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Clip&) const = default;
    };

    // Starts a frame for `target` whose picture covers `picture` (the letterboxed canvas).
    void Begin(RenderTarget& target, const Clip& picture);
    // Later triangles are clipped to `clip` (none: the whole output).
    void SetClip(std::optional<Clip> clip);
    // Triangles: every three indices, or every three vertices when no indices are given.
    void Add(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
    // Hands the frame to SDL.
    void Submit();

    // Off, every triangle goes to SDL as it came, blended (pictures made to compare with).
    void SetSkipHidden(bool skip) { m_skipHidden = skip; }
    // Drawn into a software target's pixels, what later opaque pieces cover is left out: a
    // piece wholly under one is not drawn, one partly under one is drawn clipped to the rest.
    // Covers are rectangles (fills at full alpha, and pictures copied at full alpha over the
    // part that samples only their opaque middle) and large rectangles inside opaque
    // triangles or in the convex polygons that opaque triangles drawn one after another tile
    // (a quad, or a face the view's edges cut into a fan). Off, every piece is drawn whole
    // (pictures to compare with); on by default.
    void SetSkipCovered(bool skip) { m_skipCovered = skip; }

    // The pixels of the last frame drawn into a software target's pixels: those its
    // rectangles and triangles were given (inside their clips and the target), and those left
    // to draw once what later opaque rectangles cover is left out. Triangles count their area,
    // cut down as their box is.
    struct Fill {
        double given = 0.;
        double drawn = 0.;
    };
    const Fill& lastFill() const { return m_lastFill; }

private:
    struct Run {
        Texture* source = nullptr;
        SDL_Texture* texture = nullptr;
        std::optional<Clip> clip;
        size_t firstVertex = 0;
        // No texture, or one whose pixels are all opaque and drawn with alpha blending.
        bool opaqueTexture = false;
    };

    // One thing drawn into the target's pixels: two triangles read as a rectangle (`corners`
    // its top-left and bottom-right), or the triangle at `firstVertex`. `reach` is the part of
    // the target it may touch, `parts` the rectangles of it left to draw, from `firstPart`.
    struct Piece {
        const Run* run = nullptr;
        size_t firstVertex = 0;
        const Vertex* corners[2] = {};
        QuadBlitter::Rect reach;
        double area = 0.;
        size_t firstPart = 0;
        size_t parts = 0;
    };
    // A rectangle as the blitter copies it.
    struct Blit {
        QuadBlitter::Rect dst;
        QuadBlitter::Rect src;
        bool flipX = false;
        bool flipY = false;
        QuadBlitter::Tint tint;
    };

    static constexpr size_t kNoCover = static_cast<size_t>(-1);
    // Opaque rectangles kept while looking back over a frame, the largest, and the rectangles
    // a piece may be cut into.
    static constexpr size_t kMostCovers = 8;
    static constexpr size_t kMostParts = 6;
    // Smaller opaque rectangles are not worth their look-ups (a glyph, an icon's edge).
    static constexpr int kLeastCover = 64 * 64;
    // The frame is drawn in bands of rows about this many bytes of the target, so that a band
    // stays in a small core's cache while it is drawn; at least this many rows.
    static constexpr size_t kBandBytes = 128 * 1024;
    static constexpr int kLeastBandRows = 16;

    // Where in `vertices` the last cover of the picture starts; kNoCover without one.
    size_t LastCover(Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) const;
    // `untextured` triangles get texture coordinates on the white pixel.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, bool untextured);
    bool Shows(const Vertex& a, const Vertex& b, const Vertex& c) const;
    bool CoversPicture(Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) const;
    // Draws the frame's runs into the target's pixels, piece by piece.
    void DrawPieces();
    // Draws the parts of every piece inside `band` (rows across the whole target).
    void DrawBand(const QuadBlitter::Rect& band);
    // Reads the runs into pieces as SDL's software renderer tells rectangles from triangles.
    void CollectPieces();
    void AddPiece(const Run& run, size_t firstVertex, const Vertex* corners[2]);
    // Cuts each piece down to what later opaque rectangles leave showing, last piece first:
    // covers are pieces' own and those of opaque triangles that tile a convex polygon
    // together (a quad, or a face cut into a fan).
    void CutCovered();
    // Leaves out of the last parts (from `first`) what `cover` hides, unless that takes more
    // parts than are kept.
    void CutParts(size_t first, const QuadBlitter::Rect& cover);
    // The pixels `piece` sets whatever was below them (empty when none or too few).
    QuadBlitter::Rect CoverOf(const Piece& piece) const;
    // Whether `piece` is a triangle at full alpha throughout.
    bool OpaqueTriangle(const Piece& piece) const;
    void AddCover(const QuadBlitter::Rect& cover);
    Blit BlitOf(const Run& run, const Vertex& topLeft, const Vertex& bottomRight) const;
    // The corners of the triangle at `vertices`, as SDL truncates them.
    void SpanCorners(const Run& run, const Vertex* vertices, TriangleSpans::Corner* out) const;
    // Hands vertices [first, end) of `run` to SDL, in spans drawn with or without blending.
    void DrawTriangles(const Run& run, size_t first, size_t end) const;
    // Whether the two triangles at `first` tile an axis-aligned rectangle of one colour, as
    // SDL's software renderer tells a rectangle; `corners` gets its top-left and bottom-right.
    bool FormsRectangle(size_t first, const Vertex* corners[2]) const;
    // Draws the rectangle with those corners into the target's pixels, inside `clip`.
    void DrawRectangle(const Run& run, const Vertex& topLeft, const Vertex& bottomRight,
                       QuadBlitter::Rect clip);
    // Draws the triangle at `corners` into the target's pixels, inside `clip`.
    void DrawTriangle(const Run& run, const Vertex* corners, QuadBlitter::Rect clip);
    // Where the run may draw in the target's pixels.
    QuadBlitter::Rect ClipOf(const Run& run) const;
    // Hands vertices [first, end) to SDL, without blending when `unblended`.
    void DrawSpan(SDL_Texture* texture, size_t first, size_t end, bool unblended) const;

    RenderTarget* m_target = nullptr;
    Clip m_picture;
    std::optional<Clip> m_clip;
    bool m_skipHidden = true;
    bool m_skipCovered = true;
    Fill m_lastFill;
    // The target's pixels while a frame is handed on, when rectangles are drawn here.
    QuadBlitter::Pixels m_pixels;
    QuadBlitter m_blitter;
    TriangleSpans m_spans;
    // One white pixel, made on first use, and its copy on the target.
    std::shared_ptr<Texture> m_white;
    SDL_Texture* m_whiteOnTarget = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
    std::vector<Piece> m_pieces;
    std::vector<QuadBlitter::Rect> m_parts;
    std::vector<QuadBlitter::Rect> m_cutParts;
    std::vector<QuadBlitter::Rect> m_covers;
};

}  // namespace engine

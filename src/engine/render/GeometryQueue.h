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
// (both as SDL would draw them, without its temporary pictures and per-pixel divisions).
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

private:
    struct Run {
        Texture* source = nullptr;
        SDL_Texture* texture = nullptr;
        std::optional<Clip> clip;
        size_t firstVertex = 0;
        // No texture, or one whose pixels are all opaque and drawn with alpha blending.
        bool opaqueTexture = false;
    };

    static constexpr size_t kNoCover = static_cast<size_t>(-1);

    // Where in `vertices` the last cover of the picture starts; kNoCover without one.
    size_t LastCover(Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) const;
    // `untextured` triangles get texture coordinates on the white pixel.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, bool untextured);
    bool Shows(const Vertex& a, const Vertex& b, const Vertex& c) const;
    bool CoversPicture(Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) const;
    // Draws the triangles of `run` up to vertex `end`.
    void Draw(const Run& run, size_t end);
    // Hands vertices [first, end) of `run` to SDL, in spans drawn with or without blending.
    void DrawTriangles(const Run& run, size_t first, size_t end) const;
    // Whether the two triangles at `first` tile an axis-aligned rectangle of one colour, as
    // SDL's software renderer tells a rectangle; `corners` gets its top-left and bottom-right.
    bool FormsRectangle(size_t first, const Vertex* corners[2]) const;
    // Draws the rectangle with those corners into the target's pixels.
    void DrawRectangle(const Run& run, const Vertex& topLeft, const Vertex& bottomRight);
    // Draws the triangle at `corners` into the target's pixels.
    void DrawTriangle(const Run& run, const Vertex* corners);
    // Where the run may draw in the target's pixels.
    QuadBlitter::Rect ClipOf(const Run& run) const;
    // Hands vertices [first, end) to SDL, without blending when `unblended`.
    void DrawSpan(SDL_Texture* texture, size_t first, size_t end, bool unblended) const;

    RenderTarget* m_target = nullptr;
    Clip m_picture;
    std::optional<Clip> m_clip;
    bool m_skipHidden = true;
    // The target's pixels while a frame is handed on, when rectangles are drawn here.
    QuadBlitter::Pixels m_pixels;
    QuadBlitter m_blitter;
    TriangleSpans m_spans;
    // One white pixel, made on first use, and its copy on the target.
    std::shared_ptr<Texture> m_white;
    SDL_Texture* m_whiteOnTarget = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<Run> m_runs;
};

}  // namespace engine

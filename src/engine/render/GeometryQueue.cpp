#include "engine/render/GeometryQueue.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleSpans.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

uint8_t Alpha(uint32_t color) {
    uint8_t bytes[4];
    std::memcpy(bytes, &color, sizeof bytes);
    return bytes[3];
}

bool Contains(const GeometryQueue::Clip& outer, const GeometryQueue::Clip& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

SDL_Rect ToSdl(const GeometryQueue::Clip& clip) {
    return {clip.x, clip.y, clip.w, clip.h};
}

// No texture, or one that blends normally and has no see-through pixel.
bool OpaqueTexture(const Texture* texture) {
    return !texture || (texture->blend() == Texture::Blend::Alpha && texture->opaque());
}

std::shared_ptr<Texture> WhitePixel() {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixel) {
        spdlog::error("render: cannot make a white pixel: {}", SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    return Texture::FromSurface(pixel);
}

// Texture coordinates at the corners of the triangle's box: a rectangle's two triangles then
// agree on their shared corners and still read as one rectangle covering the whole pixel.
void CornerCoordinates(GeometryQueue::Vertex* corners) {
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    for (int i = 0; i < 3; ++i) {
        low = glm::min(low, corners[i].pixel);
        high = glm::max(high, corners[i].pixel);
    }
    const Vec2 middle = (low + high) * 0.5f;
    for (int i = 0; i < 3; ++i) {
        corners[i].uv = {corners[i].pixel.x > middle.x ? 1.f : 0.f,
                         corners[i].pixel.y > middle.y ? 1.f : 0.f};
    }
}

// Where the row through `y` crosses the convex polygon of `count` corners: {left, right}, left
// past right when it does not.
std::pair<double, double> RowAcross(const TriangleSpans::Corner* c, int count, double y) {
    double left = INFINITY;
    double right = -INFINITY;
    for (int i = 0; i < count; ++i) {
        const TriangleSpans::Corner& p = c[i];
        const TriangleSpans::Corner& q = c[(i + 1) % count];
        if (p.y == q.y || y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) {
            continue;
        }
        const double x = p.x + (y - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

using Corner = TriangleSpans::Corner;

int64_t Area(const QuadBlitter::Rect& r) {
    return int64_t{r.w} * r.h;
}

// The smallest rectangle holding both.
QuadBlitter::Rect Union(const QuadBlitter::Rect& a, const QuadBlitter::Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

bool SamePixel(const Corner& p, const Corner& q) {
    return p.x == q.x && p.y == q.y;
}

// Which way p, q, r turn: positive one way, negative the other, 0 along a line.
int64_t Turn(const Corner& p, const Corner& q, const Corner& r) {
    return int64_t{q.x - p.x} * (r.y - q.y) - int64_t{q.y - p.y} * (r.x - q.x);
}

// A convex polygon tiled by triangles, each joined on across one of its edges: a box face the
// view's edges have cut into a fan of thin triangles, which covers as one.
class ConvexTiling {
public:
    static constexpr int kMostCorners = 12;

    int count() const { return m_count; }
    const Corner* corners() const { return m_corners; }

    void Start(const Corner* triangle) {
        std::copy(triangle, triangle + 3, m_corners);
        m_count = 3;
    }
    // Joins `triangle` on when it shares an edge of the polygon, lies beyond it and leaves the
    // polygon convex; false otherwise, the polygon as it was.
    bool Join(const Corner* triangle) {
        if (m_count == 0 || m_count == kMostCorners) {
            return false;
        }
        for (int k = 0; k < m_count; ++k) {
            const Corner& from = m_corners[k];
            const Corner& to = m_corners[(k + 1) % m_count];
            for (int i = 0; i < 3; ++i) {
                const Corner& p = triangle[i];
                const Corner& q = triangle[(i + 1) % 3];
                if ((SamePixel(p, from) && SamePixel(q, to)) ||
                    (SamePixel(p, to) && SamePixel(q, from))) {
                    return Insert(k + 1, triangle[(i + 2) % 3]);
                }
            }
        }
        return false;
    }

private:
    // Puts `corner` in at `at` if the polygon stays convex: the new corner turns the way the
    // others do (the triangle lies outside), and none turns against it.
    bool Insert(int at, const Corner& corner) {
        for (int k = 0; k < m_count; ++k) {
            if (SamePixel(m_corners[k], corner)) {
                return false;
            }
        }
        Corner grown[kMostCorners];
        std::copy(m_corners, m_corners + at, grown);
        grown[at] = corner;
        std::copy(m_corners + at, m_corners + m_count, grown + at + 1);
        const int count = m_count + 1;
        const auto turnAt = [&](int k) {
            return Turn(grown[(k + count - 1) % count], grown[k], grown[(k + 1) % count]);
        };
        const int64_t way = turnAt(at);
        if (way == 0) {
            return false;
        }
        for (int k = 0; k < count; ++k) {
            const int64_t turn = turnAt(k);
            if ((turn > 0 && way < 0) || (turn < 0 && way > 0)) {
                return false;
            }
        }
        std::copy(grown, grown + count, m_corners);
        m_count = count;
        return true;
    }

    Corner m_corners[kMostCorners];
    int m_count = 0;
};

// A large rectangle of pixels inside `reach` whose centres all lie inside the convex polygon
// of `count` corners, clear of its edges, so the triangles tiling it draw every one of them.
// The polygon being convex, a rectangle is inside when its first and last rows are: each choice
// of those among the rows of the corners and the quarters of the reach is tried.
QuadBlitter::Rect InsideConvex(const Corner* c, int count, const QuadBlitter::Rect& reach) {
    constexpr double kClear = 1e-2;
    constexpr int kMostRows = 5 + ConvexTiling::kMostCorners;
    const int top = reach.y;
    const int bottom = reach.y + reach.h;
    int rows[kMostRows] = {top, top + reach.h / 4, top + reach.h / 2, top + reach.h * 3 / 4,
                           bottom};
    int rowCount = 5;
    for (int i = 0; i < std::min(count, ConvexTiling::kMostCorners); ++i) {
        rows[rowCount++] = std::clamp(c[i].y, top, bottom);
    }
    // Where each row crosses the polygon as a rectangle's first row and as its last.
    std::pair<double, double> asFirst[kMostRows];
    std::pair<double, double> asLast[kMostRows];
    for (int r = 0; r < rowCount; ++r) {
        asFirst[r] = RowAcross(c, count, rows[r] + 0.5);
        asLast[r] = RowAcross(c, count, rows[r] - 0.5);
    }
    QuadBlitter::Rect best;
    for (int f = 0; f < rowCount; ++f) {
        for (int e = 0; e < rowCount; ++e) {
            const int first = rows[f];
            const int end = rows[e];
            if (end <= first) {
                continue;
            }
            const double left = std::max(asFirst[f].first, asLast[e].first) + kClear - 0.5;
            const double right = std::min(asFirst[f].second, asLast[e].second) - kClear - 0.5;
            if (!(left < right)) {
                continue;
            }
            const int x0 = std::max(reach.x, static_cast<int>(std::floor(left)) + 1);
            const int x1 = std::min(reach.x + reach.w, static_cast<int>(std::ceil(right)));
            if (x1 > x0 && int64_t{x1 - x0} * (end - first) > int64_t{best.w} * best.h) {
                best = {x0, first, x1 - x0, end - first};
            }
        }
    }
    return best;
}

// The texels along one axis between two texture coordinates, rounded as SDL's software renderer
// rounds them; coordinates running backwards mirror the picture.
struct TexelSpan {
    int first = 0;
    int count = 0;
    bool mirrored = false;
};

TexelSpan Texels(float from, float to, int size) {
    TexelSpan span{static_cast<int>(from * static_cast<float>(size)), 0, false};
    span.count = static_cast<int>(to * static_cast<float>(size) - static_cast<float>(span.first));
    span.mirrored = span.count < 0;
    if (span.mirrored) {
        span.count = -span.count;
        span.first -= span.count;
    }
    // Less than a texel across still shows the texel it starts in.
    span.count = std::max(span.count, 1);
    return span;
}

// The target's pixels when SDL's software renderer draws into them in a format the blitter
// writes; none otherwise (SDL then draws everything).
QuadBlitter::Pixels SoftwarePixels(const RenderTarget& target) {
    SDL_Surface* surface = target.softwareSurface();
    if (!surface || SDL_MUSTLOCK(surface) ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 &&
         surface->format->format != SDL_PIXELFORMAT_ARGB8888)) {
        return {};
    }
    return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

QuadBlitter::Tint TintOf(uint32_t color) {
    uint8_t bytes[4];
    std::memcpy(bytes, &color, sizeof bytes);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

QuadBlitter::Picture PictureOf(const SDL_Surface* surface) {
    return {static_cast<const uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

QuadBlitter::Mix MixOf(const Texture& texture) {
    return texture.blend() == Texture::Blend::Additive ? QuadBlitter::Mix::Add
                                                       : QuadBlitter::Mix::Blend;
}

}  // namespace

void GeometryQueue::Begin(RenderTarget& target, const Clip& picture) {
    m_target = &target;
    m_picture = picture;
    m_clip.reset();
    m_vertices.clear();
    m_runs.clear();
    // Drawn straight into the pixels, textures are read where they are: nothing is uploaded.
    m_pixels = m_skipHidden ? SoftwarePixels(target) : QuadBlitter::Pixels{};
    m_whiteOnTarget = nullptr;
    if (m_pixels.data) {
        return;
    }
    if (!m_white) {
        m_white = WhitePixel();
    }
    m_whiteOnTarget = m_white ? m_white->For(target) : nullptr;
    if (m_whiteOnTarget) {
        // Stretched over a rectangle it stays white without filtering.
        SDL_SetTextureScaleMode(m_whiteOnTarget, SDL_ScaleModeNearest);
    }
}

void GeometryQueue::SetClip(std::optional<Clip> clip) {
    m_clip = clip;
}

void GeometryQueue::Add(Texture* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) {
    if (!m_target) {
        return;
    }
    SDL_Texture* sdlTexture = texture && !m_pixels.data ? texture->For(*m_target) : nullptr;
    if (texture && (m_pixels.data ? !texture->surface() : !sdlTexture)) {
        return;
    }
    if (m_skipHidden) {
        const size_t cover = LastCover(texture, vertices, indices);
        if (cover != kNoCover) {
            // Nothing drawn before the cover would show.
            m_vertices.clear();
            m_runs.clear();
            vertices = vertices.subspan(cover);
        }
    }
    if (m_runs.empty() || m_runs.back().source != texture || m_runs.back().clip != m_clip) {
        // A run left empty (all its triangles dropped) is taken over.
        const Run run{texture, sdlTexture, m_clip, m_vertices.size(), OpaqueTexture(texture)};
        if (!m_runs.empty() && m_runs.back().firstVertex == m_vertices.size()) {
            m_runs.back() = run;
        } else {
            m_runs.push_back(run);
        }
    }
    if (indices.empty()) {
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
            AddTriangle(vertices[i], vertices[i + 1], vertices[i + 2], !texture);
        }
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto at = [&](size_t k) -> const Vertex* {
            const int index = indices[k];
            return index >= 0 && static_cast<size_t>(index) < vertices.size() ? &vertices[index]
                                                                              : nullptr;
        };
        const Vertex* a = at(i);
        const Vertex* b = at(i + 1);
        const Vertex* c = at(i + 2);
        if (a && b && c) {
            AddTriangle(*a, *b, *c, !texture);
        }
    }
}

size_t GeometryQueue::LastCover(Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) const {
    if (!indices.empty()) {
        return CoversPicture(texture, vertices, indices) ? 0 : kNoCover;
    }
    // Triangles in order: a cover is two neighbours.
    for (size_t first = vertices.size() / 3 * 3; first >= 6; first -= 3) {
        if (CoversPicture(texture, vertices.subspan(first - 6, 6), {})) {
            return first - 6;
        }
    }
    return kNoCover;
}

void GeometryQueue::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                bool untextured) {
    if (!m_skipHidden || Shows(a, b, c)) {
        m_vertices.insert(m_vertices.end(), {a, b, c});
        if (untextured) {
            CornerCoordinates(&m_vertices[m_vertices.size() - 3]);
        }
    }
}

bool GeometryQueue::Shows(const Vertex& a, const Vertex& b, const Vertex& c) const {
    if (Alpha(a.color) == 0 && Alpha(b.color) == 0 && Alpha(c.color) == 0) {
        return false;
    }
    const Clip& area = m_clip ? *m_clip : m_picture;
    const float left = std::min({a.pixel.x, b.pixel.x, c.pixel.x});
    const float right = std::max({a.pixel.x, b.pixel.x, c.pixel.x});
    const float top = std::min({a.pixel.y, b.pixel.y, c.pixel.y});
    const float bottom = std::max({a.pixel.y, b.pixel.y, c.pixel.y});
    return right >= static_cast<float>(area.x) && left <= static_cast<float>(area.x + area.w) &&
           bottom >= static_cast<float>(area.y) && top <= static_cast<float>(area.y + area.h);
}

// An opaque axis-aligned rectangle over the whole picture: two triangles on the corners of
// their box, every corner at full alpha, no texture or an opaque one drawn over what is below.
bool GeometryQueue::CoversPicture(Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) const {
    const size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (corners != 6 || (m_clip && !Contains(*m_clip, m_picture)) || !OpaqueTexture(texture)) {
        return false;
    }
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    for (const Vertex& v : vertices) {
        if (Alpha(v.color) != 255) {
            return false;
        }
        low = glm::min(low, v.pixel);
        high = glm::max(high, v.pixel);
    }
    const Clip box{static_cast<int>(std::ceil(low.x)), static_cast<int>(std::ceil(low.y)),
                   static_cast<int>(std::floor(high.x) - std::ceil(low.x)),
                   static_cast<int>(std::floor(high.y) - std::ceil(low.y))};
    if (!Contains(box, m_picture)) {
        return false;
    }
    // Both triangles' areas add up to the box's only when they tile it.
    float area = 0.f;
    for (size_t i = 0; i < 6; i += 3) {
        const auto corner = [&](size_t k) {
            return vertices[indices.empty() ? k : static_cast<size_t>(indices[k])].pixel;
        };
        const Vec2 p = corner(i);
        const Vec2 q = corner(i + 1);
        const Vec2 r = corner(i + 2);
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    const float boxArea = (high.x - low.x) * (high.y - low.y);
    return std::abs(area - boxArea) <= 1e-3f * boxArea;
}

void GeometryQueue::Submit() {
    if (!m_target) {
        return;
    }
    SDL_Renderer* renderer = m_target->renderer();
    if (m_pixels.data) {
        // What SDL was handed before (the clear) is drawn first.
        SDL_RenderFlush(renderer);
        DrawPieces();
        m_pixels = {};
        m_target = nullptr;
        return;
    }
    std::optional<Clip> applied;
    bool first = true;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        const size_t end = i + 1 < m_runs.size() ? m_runs[i + 1].firstVertex : m_vertices.size();
        if (end == run.firstVertex) {
            continue;
        }
        if (first || run.clip != applied) {
            const SDL_Rect rect = run.clip ? ToSdl(*run.clip) : SDL_Rect{};
            SDL_RenderSetClipRect(renderer, run.clip ? &rect : nullptr);
            applied = run.clip;
            first = false;
        }
        DrawTriangles(run, run.firstVertex, end);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    m_target = nullptr;
}

void GeometryQueue::DrawPieces() {
    m_blitter.SetTarget(m_pixels);
    m_spans.SetTarget(m_pixels);
    CollectPieces();
    CutCovered();
    m_lastFill = {};
    for (const Piece& piece : m_pieces) {
        m_lastFill.given += piece.area;
        const double reach = static_cast<double>(piece.reach.w) * piece.reach.h;
        for (size_t i = piece.firstPart; i < piece.firstPart + piece.parts; ++i) {
            const QuadBlitter::Rect& part = m_parts[i];
            m_lastFill.drawn += piece.area * static_cast<double>(part.w) * part.h / reach;
        }
    }
    // The frame is drawn a band of rows at a time, every piece over each band in turn: a band's
    // pixels stay in the cache while its pieces are mixed into them, where the whole picture
    // would not. Each pixel still gets its pieces in their order, so it comes out the same.
    const int bandRows =
        std::max(kLeastBandRows,
                 static_cast<int>(kBandBytes / (sizeof(uint32_t) * std::max(1, m_pixels.pitch))));
    for (int top = 0; top < m_pixels.height; top += bandRows) {
        DrawBand({0, top, m_pixels.width, std::min(bandRows, m_pixels.height - top)});
    }
}

void GeometryQueue::DrawBand(const QuadBlitter::Rect& band) {
    for (const Piece& piece : m_pieces) {
        if (piece.reach.y >= band.y + band.h || piece.reach.y + piece.reach.h <= band.y) {
            continue;
        }
        for (size_t i = piece.firstPart; i < piece.firstPart + piece.parts; ++i) {
            const QuadBlitter::Rect part = m_parts[i].Intersect(band);
            if (part.w == 0 || part.h == 0) {
                continue;
            }
            if (piece.corners[0]) {
                DrawRectangle(*piece.run, *piece.corners[0], *piece.corners[1], part);
            } else {
                DrawTriangle(*piece.run, &m_vertices[piece.firstVertex], part);
            }
        }
    }
}

void GeometryQueue::CollectPieces() {
    m_pieces.clear();
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        const size_t end = i + 1 < m_runs.size() ? m_runs[i + 1].firstVertex : m_vertices.size();
        // Rectangles are told apart as SDL's software renderer tells them: each pair of
        // triangles in turn, a pair that does not tile one moving on by a single triangle.
        for (size_t first = run.firstVertex; first + 3 <= end;) {
            const Vertex* corners[2] = {};
            const bool rectangle = first + 6 <= end && FormsRectangle(first, corners);
            AddPiece(run, first, corners);
            first += rectangle ? 6 : 3;
        }
    }
}

void GeometryQueue::AddPiece(const Run& run, size_t firstVertex, const Vertex* corners[2]) {
    Piece piece;
    piece.run = &run;
    piece.firstVertex = firstVertex;
    piece.corners[0] = corners[0];
    piece.corners[1] = corners[1];
    const QuadBlitter::Rect area = ClipOf(run).Intersect({0, 0, m_pixels.width, m_pixels.height});
    if (corners[0]) {
        piece.reach = BlitOf(run, *corners[0], *corners[1]).dst.Intersect(area);
        piece.area = static_cast<double>(piece.reach.w) * piece.reach.h;
    } else {
        // The triangle's box, as TriangleSpans bounds it; its area cut down as the box is.
        TriangleSpans::Corner c[3];
        SpanCorners(run, &m_vertices[firstVertex], c);
        const int left = std::min({c[0].x, c[1].x, c[2].x});
        const int top = std::min({c[0].y, c[1].y, c[2].y});
        const QuadBlitter::Rect box{left, top, std::max({c[0].x, c[1].x, c[2].x}) - left,
                                    std::max({c[0].y, c[1].y, c[2].y}) - top};
        piece.reach = box.Intersect(area);
        const double twice = std::abs(static_cast<double>(c[1].x - c[0].x) * (c[2].y - c[0].y) -
                                      static_cast<double>(c[2].x - c[0].x) * (c[1].y - c[0].y));
        const double boxArea = static_cast<double>(box.w) * box.h;
        piece.area = boxArea > 0. ? twice * 0.5 * piece.reach.w * piece.reach.h / boxArea : 0.;
    }
    m_pieces.push_back(piece);
}

void GeometryQueue::CutCovered() {
    m_parts.clear();
    m_covers.clear();
    // The opaque triangles after this piece that tile a convex polygon together, and the run
    // and reach they share; their cover counts for the pieces before them.
    ConvexTiling tiling;
    const Run* tilingRun = nullptr;
    QuadBlitter::Rect tilingReach;
    for (size_t i = m_pieces.size(); i-- > 0;) {
        Piece& piece = m_pieces[i];
        piece.firstPart = m_parts.size();
        if (piece.reach.w > 0 && piece.reach.h > 0) {
            m_parts.push_back(piece.reach);
        }
        if (!m_skipCovered) {
            piece.parts = m_parts.size() - piece.firstPart;
            continue;
        }
        Corner corners[3];
        const bool opaque = OpaqueTriangle(piece);
        if (opaque) {
            SpanCorners(*piece.run, &m_vertices[piece.firstVertex], corners);
        }
        if (opaque && piece.run == tilingRun && tiling.Join(corners)) {
            tilingReach = Union(tilingReach, piece.reach);
        } else {
            // A single triangle covers by itself (below).
            if (tiling.count() > 3 && Area(tilingReach) >= kLeastCover) {
                AddCover(InsideConvex(tiling.corners(), tiling.count(), tilingReach));
            }
            tiling = {};
            tilingRun = opaque ? piece.run : nullptr;
            if (opaque) {
                tiling.Start(corners);
                tilingReach = piece.reach;
            }
        }
        for (const QuadBlitter::Rect& cover : m_covers) {
            CutParts(piece.firstPart, cover);
        }
        AddCover(CoverOf(piece));
        piece.parts = m_parts.size() - piece.firstPart;
    }
}

void GeometryQueue::CutParts(size_t first, const QuadBlitter::Rect& cover) {
    m_cutParts.clear();
    for (size_t i = first; i < m_parts.size(); ++i) {
        const QuadBlitter::Rect part = m_parts[i];
        const QuadBlitter::Rect hidden = part.Intersect(cover);
        if (hidden.w == 0 || hidden.h == 0) {
            m_cutParts.push_back(part);
            continue;
        }
        // What is left around the hidden part: the bands above and below, then beside it.
        const int hiddenRight = hidden.x + hidden.w;
        const int hiddenBottom = hidden.y + hidden.h;
        const QuadBlitter::Rect rest[4] = {
            {part.x, part.y, part.w, hidden.y - part.y},
            {part.x, hiddenBottom, part.w, part.y + part.h - hiddenBottom},
            {part.x, hidden.y, hidden.x - part.x, hidden.h},
            {hiddenRight, hidden.y, part.x + part.w - hiddenRight, hidden.h}};
        for (const QuadBlitter::Rect& r : rest) {
            if (r.w > 0 && r.h > 0) {
                m_cutParts.push_back(r);
            }
        }
    }
    if (m_cutParts.size() <= kMostParts) {
        m_parts.resize(first);
        m_parts.insert(m_parts.end(), m_cutParts.begin(), m_cutParts.end());
    }
}

QuadBlitter::Rect GeometryQueue::CoverOf(const Piece& piece) const {
    if (piece.reach.w * piece.reach.h < kLeastCover) {
        return {};
    }
    const Run& run = *piece.run;
    if (!piece.corners[0]) {
        if (!OpaqueTriangle(piece)) {
            return {};
        }
        TriangleSpans::Corner c[3];
        SpanCorners(run, &m_vertices[piece.firstVertex], c);
        return InsideConvex(c, 3, piece.reach);
    }
    const Blit blit = BlitOf(run, *piece.corners[0], *piece.corners[1]);
    const SDL_Surface* picture = run.source ? run.source->surface() : nullptr;
    if (!picture) {
        // A fill at full alpha takes its own colour.
        return blit.tint.a == 255 ? piece.reach : QuadBlitter::Rect{};
    }
    if (blit.tint.a != 255 || MixOf(*run.source) != QuadBlitter::Mix::Blend) {
        return {};
    }
    const Texture::Area opaque = run.source->opaqueArea();
    return m_blitter.Hides(ClipOf(run), PictureOf(picture), blit.src, blit.dst, blit.flipX,
                           blit.flipY, blit.tint, QuadBlitter::Mix::Blend,
                           {opaque.x, opaque.y, opaque.w, opaque.h});
}

bool GeometryQueue::OpaqueTriangle(const Piece& piece) const {
    const Vertex* v = &m_vertices[piece.firstVertex];
    return !piece.corners[0] && piece.run->opaqueTexture && Alpha(v[0].color) == 255 &&
           Alpha(v[1].color) == 255 && Alpha(v[2].color) == 255;
}

void GeometryQueue::AddCover(const QuadBlitter::Rect& cover) {
    if (Area(cover) < kLeastCover) {
        return;
    }
    for (const QuadBlitter::Rect& kept : m_covers) {
        if (Area(kept.Intersect(cover)) == Area(cover)) {
            return;
        }
    }
    if (m_covers.size() < kMostCovers) {
        m_covers.push_back(cover);
        return;
    }
    const auto smallest = std::min_element(
        m_covers.begin(), m_covers.end(),
        [&](const QuadBlitter::Rect& a, const QuadBlitter::Rect& b) { return Area(a) < Area(b); });
    if (Area(*smallest) < Area(cover)) {
        *smallest = cover;
    }
}

void GeometryQueue::DrawTriangles(const Run& run, size_t first, size_t end) const {
    // Triangles at full alpha in a run that is opaque throughout are drawn without blending,
    // the others blended, in spans that keep their order. Blending an opaque source gives the
    // source's own pixels.
    const auto opaque = [&](size_t at) {
        return m_skipHidden && run.opaqueTexture &&
               std::all_of(m_vertices.begin() + static_cast<ptrdiff_t>(at),
                           m_vertices.begin() + static_cast<ptrdiff_t>(at + 3),
                           [](const Vertex& v) { return Alpha(v.color) == 255; });
    };
    while (first < end) {
        const bool unblended = opaque(first);
        size_t last = first + 3;
        while (last < end && opaque(last) == unblended) {
            last += 3;
        }
        DrawSpan(run.texture, first, last, unblended);
        first = last;
    }
}

bool GeometryQueue::FormsRectangle(size_t first, const Vertex* corners[2]) const {
    const Vertex* before = &m_vertices[first];
    const Vertex* after = before + 3;
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    for (int i = 0; i < 3; ++i) {
        low = glm::min(low, after[i].pixel);
        high = glm::max(high, after[i].pixel);
    }
    const auto corner = [](const Vertex* triangle, Vec2 at) -> const Vertex* {
        for (int i = 0; i < 3; ++i) {
            if (triangle[i].pixel == at) {
                return &triangle[i];
            }
        }
        return nullptr;
    };
    const Vertex* topLeft = corner(after, low);
    const Vertex* bottomRight = corner(after, high);
    const Vertex* oneWay = corner(after, {low.x, high.y});
    const Vertex* otherWay = corner(after, {high.x, low.y});
    if (!topLeft || !bottomRight || low.x == high.x || low.y == high.y || (!oneWay && !otherWay)) {
        return false;
    }
    // The triangle before shares the diagonal and holds the opposite corner.
    const Vertex* opposite = corner(before, oneWay ? Vec2{high.x, low.y} : Vec2{low.x, high.y});
    const auto same = [](const Vertex* a, const Vertex* b) {
        return b && a->pixel == b->pixel && a->uv == b->uv && a->color == b->color;
    };
    const uint32_t color = topLeft->color;
    if (!opposite || !same(topLeft, corner(before, low)) ||
        !same(bottomRight, corner(before, high)) || bottomRight->color != color ||
        (oneWay ? oneWay : otherWay)->color != color || opposite->color != color) {
        return false;
    }
    corners[0] = topLeft;
    corners[1] = bottomRight;
    return true;
}

GeometryQueue::Blit GeometryQueue::BlitOf(const Run& run, const Vertex& topLeft,
                                          const Vertex& bottomRight) const {
    // Rounded as SDL rounds a rectangle's corners and its texture coordinates.
    Blit blit;
    blit.dst = {static_cast<int>(topLeft.pixel.x), static_cast<int>(topLeft.pixel.y),
                static_cast<int>(bottomRight.pixel.x - topLeft.pixel.x),
                static_cast<int>(bottomRight.pixel.y - topLeft.pixel.y)};
    blit.tint = TintOf(topLeft.color);
    const SDL_Surface* picture = run.source ? run.source->surface() : nullptr;
    if (!picture) {
        // SDL fills at least a pixel each way.
        blit.dst.w = std::max(blit.dst.w, 1);
        blit.dst.h = std::max(blit.dst.h, 1);
        return blit;
    }
    const TexelSpan across = Texels(topLeft.uv.x, bottomRight.uv.x, picture->w);
    const TexelSpan down = Texels(topLeft.uv.y, bottomRight.uv.y, picture->h);
    blit.src = {across.first, down.first, across.count, down.count};
    blit.flipX = across.mirrored;
    blit.flipY = down.mirrored;
    return blit;
}

void GeometryQueue::DrawRectangle(const Run& run, const Vertex& topLeft, const Vertex& bottomRight,
                                  QuadBlitter::Rect clip) {
    const Blit blit = BlitOf(run, topLeft, bottomRight);
    const SDL_Surface* picture = run.source ? run.source->surface() : nullptr;
    if (!picture) {
        m_blitter.Fill(clip, blit.dst, blit.tint);
        return;
    }
    m_blitter.Copy(clip, PictureOf(picture), blit.src, blit.dst, blit.flipX, blit.flipY, blit.tint,
                   MixOf(*run.source));
}

void GeometryQueue::DrawTriangle(const Run& run, const Vertex* corners, QuadBlitter::Rect clip) {
    const SDL_Surface* picture = run.source ? run.source->surface() : nullptr;
    TriangleSpans::Corner spans[3];
    SpanCorners(run, corners, spans);
    const QuadBlitter::Picture pixels = picture ? PictureOf(picture) : QuadBlitter::Picture{};
    m_spans.Draw(clip, picture ? &pixels : nullptr, spans[0], spans[1], spans[2],
                 run.source ? MixOf(*run.source) : QuadBlitter::Mix::Blend);
}

void GeometryQueue::SpanCorners(const Run& run, const Vertex* corners,
                                TriangleSpans::Corner* spans) const {
    const SDL_Surface* picture = run.source ? run.source->surface() : nullptr;
    for (int i = 0; i < 3; ++i) {
        const Vertex& v = corners[i];
        // Truncated as SDL truncates corners and texture coordinates (far off the picture, kept
        // where the arithmetic stays exact).
        constexpr float kFar = 1 << 20;
        spans[i].x = static_cast<int>(std::clamp(v.pixel.x, -kFar, kFar));
        spans[i].y = static_cast<int>(std::clamp(v.pixel.y, -kFar, kFar));
        if (picture) {
            spans[i].u =
                static_cast<int>(std::clamp(v.uv.x, 0.f, 1.f) * static_cast<float>(picture->w));
            spans[i].v =
                static_cast<int>(std::clamp(v.uv.y, 0.f, 1.f) * static_cast<float>(picture->h));
        }
        spans[i].color = TintOf(v.color);
    }
}

QuadBlitter::Rect GeometryQueue::ClipOf(const Run& run) const {
    const Clip area = run.clip ? *run.clip : Clip{0, 0, m_pixels.width, m_pixels.height};
    return {area.x, area.y, area.w, area.h};
}

void GeometryQueue::DrawSpan(SDL_Texture* texture, size_t first, size_t end, bool unblended) const {
    SDL_Renderer* renderer = m_target->renderer();
    if (!texture && !unblended && m_skipHidden) {
        texture = m_whiteOnTarget;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (unblended) {
        // SDL keeps the mode with each call as it is queued, so it is put back straight after.
        if (texture) {
            SDL_GetTextureBlendMode(texture, &blend);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        } else {
            SDL_GetRenderDrawBlendMode(renderer, &blend);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
    }
    const Vertex* v = m_vertices.data() + first;
    constexpr int kStride = sizeof(Vertex);
    if (SDL_RenderGeometryRaw(renderer, texture, &v->pixel.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&v->color), kStride, &v->uv.x,
                              kStride, static_cast<int>(end - first), nullptr, 0, 0) != 0) {
        spdlog::warn("render: triangles refused: {}", SDL_GetError());
    }
    if (unblended) {
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
    }
}

}  // namespace engine

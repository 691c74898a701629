/*
 * Builds small pictures out of circles, rounded boxes and polygons and turns them into RGBA bytes
 * on the CPU. The builder calls all end in Add, which stores each shape with its bounds and
 * rotation worked out once, so the drawing code can rely on them. Draw splits the rows into bands,
 * and each band mixes the shapes in list order into a row of float colours before rounding to
 * bytes. Coverage comes from the signed distance to a shape's edge. Shade computes one pixel by
 * the same rules without the row shortcuts, so a change to coverage or mixing has to be made in
 * both paths.
 */
#include "engine/render/VectorSprite.h"

#include "engine/SaveWorker.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {
namespace {

float CircleDistance(const VectorSprite::Shape& s, Vec2 p) {
    return glm::length(p - s.center) - s.radius;
}

// Bumped whenever the drawing changes, so cached pixels of an older drawing are not used.
constexpr uint32_t kDrawingVersion = 2;
// Rounding allowance (in pixels) when a run of equal coverage is skipped ahead.
constexpr float kRunMargin = 0.01f;

// Turns the point into the box's own frame, then measures to an inner box shrunk by the corner
// radius and takes the radius off again. For a 4 x 2 box with radius 0.5 and a local point (3, 0),
// q is (1.5, -0.5), so the result is 1.5 + 0 - 0.5 = 1. The second term matters only inside the
// inner box, where it makes the distance negative.
float RoundedRectDistance(const VectorSprite::Shape& s, Vec2 p) {
    const float c = s.cosine;
    const float sn = s.sine;
    const Vec2 d = p - s.center;
    const Vec2 local{d.x * c - d.y * sn, d.x * sn + d.y * c};
    // A radius over half the shorter side would give the inner box a negative size, so it stops
    // there and the ends become half circles.
    const float r = std::min(s.radius, std::min(s.size.x, s.size.y) * 0.5f);
    const Vec2 q = glm::abs(local) - (s.size * 0.5f - Vec2(r));
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Distance to the nearest edge, negative inside by the even-odd rule.
float PolygonDistance(const VectorSprite::Shape& s, Vec2 p) {
    const auto& v = s.points;
    if (v.size() < 3) {
        return 1e9f;
    }
    // Squared distances are compared through the loop, so one square root at the end is enough.
    float best = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 edge = v[j] - v[i];
        const Vec2 w = p - v[i];
        // Clamping keeps the nearest point on the edge itself; without it the distance would be to
        // the endless line through both corners.
        const float t = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.f, 1.f);
        const Vec2 b = w - edge * t;
        best = std::min(best, glm::dot(b, b));
        // Counts edges crossed by a ray towards +x. Comparing both ends with the same strict test
        // counts a corner lying exactly at the ray's height consistently for its two edges, and
        // skips level edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return (inside ? -1.f : 1.f) * std::sqrt(best);
}

// Straight-alpha "over".
Color Over(const Color& below, const Color& top, float coverage) {
    const float a = top.a * coverage;
    // Nothing is added, and returning here also avoids dividing by zero when both colours are
    // transparent.
    if (a <= 0.f) {
        return below;
    }
    // For example, an opaque top at coverage 0.5 over a colour of alpha 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. The weighted colours are divided by that sum because straight alpha stores them
    // unmultiplied. Over a fully transparent pixel the result is just the top's colour.
    const float outA = a + below.a * (1.f - a);
    const Vec3 rgb = (Vec3(top) * a + Vec3(below) * below.a * (1.f - a)) / outA;
    return Color(rgb, outA);
}

}  // namespace

// The lower limits keep the later divisions by the longer side and by the pixel counts away from
// zero.
VectorSprite::VectorSprite(Vec2 size, int resolution)
    : m_size(glm::max(size, Vec2(1e-4f))), m_resolution(std::max(resolution, 1)) {}

VectorSprite& VectorSprite::Circle(Vec2 center, float radius, const Color& fill,
                                   const Color& outline, float outlineWidth) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outlineWidth;
    return Add(std::move(s));
}

VectorSprite& VectorSprite::RoundedRect(Vec2 center, Vec2 size, float cornerRadius,
                                        const Color& fill, const Color& outline, float outlineWidth,
                                        float rotationDegrees) {
    Shape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = center;
    s.size = size;
    s.radius = cornerRadius;
    s.rotation = rotationDegrees;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outlineWidth;
    return Add(std::move(s));
}

VectorSprite& VectorSprite::Polygon(std::vector<Vec2> points, const Color& fill,
                                    const Color& outline, float outlineWidth) {
    // Add reads the first corner without checking, so short lists are turned away here and the
    // picture stays as it was.
    if (points.size() < 3) {
        spdlog::warn("render: a vector polygon needs three corners, got {}", points.size());
        return *this;
    }
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outlineWidth;
    return Add(std::move(s));
}

VectorSprite& VectorSprite::Add(Shape shape) {
    switch (shape.kind) {
        case ShapeKind::Circle:
            shape.boundsMin = shape.center - Vec2(shape.radius);
            shape.boundsMax = shape.center + Vec2(shape.radius);
            break;
        case ShapeKind::RoundedRect: {
            // The angle is negated because the distance turns the point back into the box's frame
            // rather than turning the box; a positive rotation is therefore counter-clockwise with
            // y up.
            const float angle = glm::radians(-shape.rotation);
            shape.cosine = std::cos(angle);
            shape.sine = std::sin(angle);
            // Half the diagonal reaches the corners at any rotation, so this box may be loose but
            // never cuts the shape. A 3 x 4 box gets a reach of 2.5.
            const float reach = glm::length(shape.size) * 0.5f;
            shape.boundsMin = shape.center - Vec2(reach);
            shape.boundsMax = shape.center + Vec2(reach);
            break;
        }
        case ShapeKind::Polygon:
            shape.boundsMin = shape.boundsMax = shape.points.front();
            for (const Vec2& corner : shape.points) {
                shape.boundsMin = glm::min(shape.boundsMin, corner);
                shape.boundsMax = glm::max(shape.boundsMax, corner);
            }
            break;
    }
    m_shapes.push_back(std::move(shape));
    return *this;
}

VectorSprite& VectorSprite::Pivot(Vec2 pivot) {
    m_pivot = pivot;
    return *this;
}

// A size set by AtPixels wins. Otherwise the longer side gets the full resolution and the other
// its share: a 2 x 1 box at 128 is 128 x 64 pixels. Very thin boxes still get one pixel.
int VectorSprite::pixelWidth() const {
    if (m_pixels.x > 0) {
        return m_pixels.x;
    }
    const float longer = std::max(m_size.x, m_size.y);
    return std::max(1, static_cast<int>(std::lround(m_resolution * m_size.x / longer)));
}

int VectorSprite::pixelHeight() const {
    if (m_pixels.y > 0) {
        return m_pixels.y;
    }
    const float longer = std::max(m_size.x, m_size.y);
    return std::max(1, static_cast<int>(std::lround(m_resolution * m_size.y / longer)));
}

float VectorSprite::Distance(const Shape& shape, Vec2 point) {
    switch (shape.kind) {
        case ShapeKind::Circle:
            return CircleDistance(shape, point);
        case ShapeKind::RoundedRect:
            return RoundedRectDistance(shape, point);
        case ShapeKind::Polygon:
            return PolygonDistance(shape, point);
    }
    return 1e9f;
}

// Without a set pixel size both axes use the width's scale, so pixels stay square even though the
// height was rounded. A 1 x 0.3 box at 128 has 38 rows, each 1/128 of a unit high.
Vec2 VectorSprite::unitsPerPixel() const {
    const float across = m_size.x / static_cast<float>(pixelWidth());
    return {across, m_pixels.y > 0 ? m_size.y / static_cast<float>(m_pixels.y) : across};
}

float VectorSprite::edgeWidth() const {
    const Vec2 upp = unitsPerPixel();
    return std::max(upp.x, upp.y);
}

Color VectorSprite::Shade(int x, int y) const {
    const Vec2 unitsPerPixel = this->unitsPerPixel();
    const float edge = edgeWidth();
    // Samples the pixel's centre and flips y, since rows count down from the top while shape units
    // point up.
    const Vec2 point{(static_cast<float>(x) + 0.5f) * unitsPerPixel.x - m_size.x * 0.5f,
                     m_size.y * 0.5f - (static_cast<float>(y) + 0.5f) * unitsPerPixel.y};
    // Coverage of a pixel by an edge at signed distance d, over one pixel of width.
    const auto coverage = [&](float d) { return std::clamp(0.5f - d / edge, 0.f, 1.f); };
    // Transparent pixels carry the first colour, so filtered edges do not fringe dark.
    Color pixel = m_shapes.empty() ? Color(0.f) : Color(Vec3(m_shapes.front().fill), 0.f);
    for (const Shape& shape : m_shapes) {
        // Beyond a pixel outside its box a shape covers nothing.
        if (glm::any(glm::lessThan(point, shape.boundsMin - unitsPerPixel)) ||
            glm::any(glm::greaterThan(point, shape.boundsMax + unitsPerPixel))) {
            continue;
        }
        const float d = Distance(shape, point);
        if (shape.outlineWidth > 0.f) {
            // The outline colour is laid over the whole shape and the fill goes on top, its edge
            // moved inwards by the outline width. A translucent fill therefore lets the outline
            // colour show through.
            pixel = Over(pixel, shape.outline, coverage(d));
            pixel = Over(pixel, shape.fill, coverage(d + shape.outlineWidth));
        } else {
            pixel = Over(pixel, shape.fill, coverage(d));
        }
    }
    return pixel;
}

void VectorSprite::Draw(uint8_t* pixels, int pitch) const {
    // Below this many pixels a band is not worth a thread of its own.
    constexpr int kPixelsPerBand = 8 * 1024;
    constexpr unsigned kMostBands = 4;
    const int h = pixelHeight();
    unsigned bands = 1;
    if constexpr (SaveWorker::kThreadsBuilt) {
        const int byPixels = pixelWidth() * h / kPixelsPerBand;
        // A 128 x 128 picture has 16384 pixels and so may use two bands. The outer limit covers
        // hardware_concurrency() returning 0 when the count is unknown.
        bands = std::max(1u, std::min({std::thread::hardware_concurrency(), kMostBands,
                                       static_cast<unsigned>(std::max(byPixels, 1))}));
    }
    // Rows are independent, so a picture drawn in bands is the one drawn in one go.
    std::vector<std::thread> helpers;
    // Multiplying before dividing spreads the remainder and leaves no gaps: 100 rows in 3 bands
    // start at 0, 33 and 66, and the last ends at 100.
    const auto bandStart = [&](unsigned band) { return static_cast<int>(h * band / bands); };
    for (unsigned band = 1; band < bands; ++band) {
        // The band number is copied into the helper because the loop goes on changing it. Helpers
        // write separate rows and need no lock, but they use this object and the caller's buffer,
        // so Draw joins them before it returns.
        helpers.emplace_back(
            [=, this] { DrawRows(pixels, pitch, bandStart(band), bandStart(band + 1)); });
    }
    DrawRows(pixels, pitch, 0, bandStart(1));
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

void VectorSprite::DrawRows(uint8_t* pixels, int pitch, int first, int end) const {
    const int w = pixelWidth();
    const float upp = unitsPerPixel().y;
    const Color clear = m_shapes.empty() ? Color(0.f) : Color(Vec3(m_shapes.front().fill), 0.f);
    std::vector<Color> row(static_cast<size_t>(w));
    for (int y = first; y < end; ++y) {
        std::fill(row.begin(), row.end(), clear);
        const float rowY = m_size.y * 0.5f - (static_cast<float>(y) + 0.5f) * upp;
        for (const Shape& shape : m_shapes) {
            DrawShapeRow(shape, rowY, row);
        }
        // Each row starts from the pitch, so padding after the last pixel is skipped and left
        // untouched.
        uint8_t* out = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (const Color& pixel : row) {
            const Color c = glm::clamp(pixel, Color(0.f), Color(1.f));
            for (int i = 0; i < 4; ++i) {
                *out++ = static_cast<uint8_t>(c[i] * 255.f + 0.5f);
            }
        }
    }
}

void VectorSprite::DrawShapeRow(const Shape& shape, float y, std::span<Color> row) const {
    const float upp = unitsPerPixel().x;
    const float edgeWidth = this->edgeWidth();
    // As in Shade: a pixel beyond a pixel outside the shape's box gets nothing from it.
    if (y < shape.boundsMin.y - unitsPerPixel().y || y > shape.boundsMax.y + unitsPerPixel().y) {
        return;
    }
    const float half = m_size.x * 0.5f;
    const int last = static_cast<int>(row.size()) - 1;
    // Pixels whose centres lie within the widened box, and one more each side for rounding.
    const auto column = [&](float x) {
        // Clamped before the cast, as converting a float outside int's range is undefined. The two
        // spare columns each side let a shape wholly left or right of the picture give an empty
        // range below.
        return static_cast<int>(std::clamp(x / upp, -2.f, static_cast<float>(last) + 2.f));
    };
    const int from = std::max(0, column(shape.boundsMin.x - upp + half) - 1);
    const int to = std::min(last, column(shape.boundsMax.x + upp + half) + 1);
    const bool outlined = shape.outlineWidth > 0.f;
    const auto coverage = [edgeWidth](float d) {
        return std::clamp(0.5f - d / edgeWidth, 0.f, 1.f);
    };
    for (int x = from; x <= to;) {
        const float d = Distance(shape, {(static_cast<float>(x) + 0.5f) * upp - half, y});
        // The distance changes by at most a pixel's width from one pixel to the next, so the
        // coverage of the edges (the shape's, and inside an outline the fill's) cannot change
        // over the next `same` pixels.
        const float edge =
            outlined ? std::min(std::abs(d), std::abs(d + shape.outlineWidth)) : std::abs(d);
        // Coverage changes only within half an edge width of an edge. With both widths equal and
        // the edge 10 pixels away, 10 - 0.5 - 0.01 is cut to 9, so this pixel and the next nine
        // share one distance. Close to an edge the result is 0 and just this pixel is drawn.
        const int same =
            std::max(0, static_cast<int>(edge / upp - 0.5f * (edgeWidth / upp) - kRunMargin));
        const int end = std::min(to, x + same) + 1;
        const float fill = coverage(outlined ? d + shape.outlineWidth : d);
        // The outline can be skipped here as well, because a solid fill at full coverage hides it.
        if (fill >= 1.f && shape.fill.a >= 1.f) {
            // What "over" gives for an opaque colour at full coverage.
            std::fill(row.begin() + x, row.begin() + end, Color(Vec3(shape.fill), 1.f));
            x = end;
            continue;
        }
        const float outline = outlined ? coverage(d) : 0.f;
        // Coverage is shared by the run, but the colours underneath may differ, so mixing is still
        // done for each pixel.
        for (; x < end; ++x) {
            if (outlined) {
                row[x] = Over(row[x], shape.outline, outline);
            }
            row[x] = Over(row[x], shape.fill, fill);
        }
    }
}

// Appends the raw bytes of each drawing input. The pivot is left out because it does not affect
// the pixels, and the bounds, cosine and sine because they follow from the other fields.
std::string VectorSprite::Recipe() const {
    std::string bytes;
    const auto put = [&bytes](const auto& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.append(p, sizeof(value));
    };
    put(kDrawingVersion);
    put(m_size);
    put(pixelWidth());
    put(pixelHeight());
    for (const Shape& shape : m_shapes) {
        put(shape.kind);
        put(shape.fill);
        put(shape.outline);
        put(shape.outlineWidth);
        put(shape.center);
        put(shape.radius);
        put(shape.size);
        put(shape.rotation);
        // The count goes before the corners so that the end of one shape's list cannot be read as
        // the start of the next shape.
        put(shape.points.size());
        for (const Vec2& point : shape.points) {
            put(point);
        }
    }
    return bytes;
}

VectorSprite VectorSprite::AtPixels(int width, int height) const {
    VectorSprite copy = *this;
    copy.m_pixels = {std::max(width, 1), std::max(height, 1)};
    return copy;
}

std::shared_ptr<Sprite> VectorSprite::Rasterise() const {
    auto texture = SpriteCache::TextureOf(*this);
    // The sprite gets its own copy of the art, so this object can be changed or destroyed
    // afterwards. Without a texture the result is null, which callers have to check.
    return texture ? std::make_shared<Sprite>(std::move(texture), m_size, m_pivot,
                                              std::make_shared<const VectorSprite>(*this))
                   : nullptr;
}

}  // namespace engine

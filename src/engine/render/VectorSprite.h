#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// Vector art as scene data: a box of `size` world units holding a short list of shapes drawn
// in order (later ones on top). Shape coordinates are in the same units, origin at the box
// centre, y up. Rasterise() gives a sprite whose texture is drawn, anti-aliased, on the CPU
// the first time its pixels are needed; sprites of the same recipe share one texture, and the
// drawn pixels are kept in the sprite cache (see SpriteCache) for the next start.
//
//   auto bird = engine::VectorSprite({1.f, 1.f})
//                   .Circle({0.f, 0.f}, 0.45f, kYellow, kOutline, 0.05f)
//                   .Circle({0.18f, 0.15f}, 0.1f, kWhite)
//                   .Rasterise();
class VectorSprite {
public:
    enum class ShapeKind { Circle, RoundedRect, Polygon };

    struct Shape {
        ShapeKind kind = ShapeKind::Circle;
        Color fill{1.f};
        // Drawn inside the edge, `outlineWidth` thick; no outline when the width is zero.
        Color outline{0.f};
        float outlineWidth = 0.f;
        Vec2 center{0.f};
        // Circle: radius; rounded rectangle: corner radius.
        float radius = 0.f;
        // Rounded rectangle: full width and height, and a rotation in degrees (with its cosine
        // and sine, kept for the distance).
        Vec2 size{0.f};
        float rotation = 0.f;
        float cosine = 1.f;
        float sine = 0.f;
        // Polygon corners, either winding.
        std::vector<Vec2> points;
        // Box around the shape, so pixels far from it skip its distance.
        Vec2 boundsMin{0.f};
        Vec2 boundsMax{0.f};
    };

    // `resolution`: texture pixels along the longer side of the box.
    explicit VectorSprite(Vec2 size, int resolution = 128);

    VectorSprite& Circle(Vec2 center, float radius, const Color& fill,
                         const Color& outline = Color(0.f), float outlineWidth = 0.f);
    VectorSprite& RoundedRect(Vec2 center, Vec2 size, float cornerRadius, const Color& fill,
                              const Color& outline = Color(0.f), float outlineWidth = 0.f,
                              float rotationDegrees = 0.f);
    VectorSprite& Polygon(std::vector<Vec2> points, const Color& fill,
                          const Color& outline = Color(0.f), float outlineWidth = 0.f);
    // Pivot of the sprite, 0..1 from the bottom-left corner (default the centre).
    VectorSprite& Pivot(Vec2 pivot);

    Vec2 size() const { return m_size; }
    // The same art drawn into `width` x `height` pixels, stretched when their shape is not the
    // box's (the edges then stay a pixel soft along the coarser axis).
    VectorSprite AtPixels(int width, int height) const;
    const std::vector<Shape>& shapes() const { return m_shapes; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Signed distance from `point` to the edge of `shape` (negative inside).
    static float Distance(const Shape& shape, Vec2 point);
    // The colour of one texture pixel (straight alpha); (0, 0) is the top-left pixel.
    Color Shade(int x, int y) const;
    // Every pixel as Shade gives it, as 8-bit straight-alpha RGBA rows of `pitch` bytes. Along
    // each row a shape is visited only within its box, and the distance to its edge tells how
    // many pixels further the coverage cannot change, so only pixels near edges are shaded.
    // A large picture's rows are shared out among a few threads where the build has them.
    void Draw(uint8_t* pixels, int pitch) const;
    // What the pixels depend on, as bytes: the same recipe draws the same pixels.
    std::string Recipe() const;

    std::shared_ptr<Sprite> Rasterise() const;

private:
    VectorSprite& Add(Shape shape);
    // Units across and down one pixel (the same both ways unless stretched).
    Vec2 unitsPerPixel() const;
    // How far an edge's anti-aliasing reaches, in units.
    float edgeWidth() const;
    void DrawShapeRow(const Shape& shape, float y, std::span<Color> row) const;
    // The rows from `first` up to `end` of Draw.
    void DrawRows(uint8_t* pixels, int pitch, int first, int end) const;

    Vec2 m_size;
    Vec2 m_pivot{0.5f};
    int m_resolution;
    // Pixels across and down when set; otherwise from the resolution.
    glm::ivec2 m_pixels{0};
    std::vector<Shape> m_shapes;
};

}  // namespace engine

#pragma once

#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

// Vector art as scene data: a box of `size` world units holding a short list of shapes drawn
// in order (later ones on top). Shape coordinates are in the same units, origin at the box
// centre, y up. Rasterise() draws it once, anti-aliased, on the CPU into a texture.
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
        // Rounded rectangle: full width and height, and a rotation in degrees.
        Vec2 size{0.f};
        float rotation = 0.f;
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
    const std::vector<Shape>& shapes() const { return m_shapes; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Signed distance from `point` to the edge of `shape` (negative inside).
    static float Distance(const Shape& shape, Vec2 point);
    // The colour of one texture pixel (straight alpha); (0, 0) is the top-left pixel.
    Color Shade(int x, int y) const;

    std::shared_ptr<Sprite> Rasterise() const;

private:
    VectorSprite& Add(Shape shape);

    Vec2 m_size;
    Vec2 m_pivot{0.5f};
    int m_resolution;
    std::vector<Shape> m_shapes;
};

}  // namespace engine

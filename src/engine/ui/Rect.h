#pragma once

#include "engine/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: its lower-left corner and its size (y grows upwards).
struct Rect {
    Vec2 min{0.f};
    Vec2 size{0.f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included, so neighbouring cells share their border.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
    bool Overlaps(const Rect& other) const {
        return min.x <= other.min.x + other.size.x && other.min.x <= min.x + size.x &&
               min.y <= other.min.y + other.size.y && other.min.y <= min.y + size.y;
    }
};

}  // namespace engine::ui

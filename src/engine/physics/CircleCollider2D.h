#pragma once

#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {

// A circle of `radius` local units, scaled by the larger of the object's x and y scales.
class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() : Cloneable(Shape::Circle) {}

    float radius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        SettingsChanged();
    }

    Vec2 ScaledHalfExtents(Vec2 scale) const override {
        return Vec2(m_radius * std::max(scale.x, scale.y));
    }

private:
    float m_radius = 0.5f;
};

}  // namespace engine

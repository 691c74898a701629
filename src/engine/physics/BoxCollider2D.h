#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` local units (before the object's scale), centred on the offset.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() : Cloneable(Shape::Box) {}

    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size) {
        m_size = size;
        SettingsChanged();
    }

    Vec2 ScaledHalfExtents(Vec2 scale) const override { return 0.5f * m_size * scale; }

private:
    Vec2 m_size{1.f};
};

}  // namespace engine

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <optional>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A 2D shape in the physics world. Under a rigidbody (on its object or below it) it is a
// part of that body; without one it gets a kinematic body of its own that follows its
// transform, so code and tweens can move obstacles and still push dynamic bodies. Sizes
// follow the object's world scale. A trigger reports overlaps and blocks nothing.
//
// Contacts reach the behaviours of the collider's object and of its rigidbody's object
// after each physics step, as OnCollisionBegin or (when either side is a trigger)
// OnTriggerBegin, with the other collider's object. Changes to the settings and the
// transform take effect at the next physics step.
class Collider2D : public Behaviour {
public:
    enum class Shape { Box, Circle };

    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D&) = delete;

    Shape shape() const { return m_shape; }
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) {
        m_isTrigger = trigger;
        SettingsChanged();
    }
    // Centre of the shape in the object's local units.
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset) {
        m_offset = offset;
        SettingsChanged();
    }
    // The body this collider is a part of; null for one that follows its own transform.
    Rigidbody2D* attachedRigidbody() const { return m_attachedRigidbody; }

    // Half the width and height of the shape for an object of world scale `scale`
    // (absolute values): a circle gives its radius twice.
    virtual Vec2 ScaledHalfExtents(Vec2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider2D(Shape shape) : m_shape(shape) {}
    // The shape must be built again at the next step.
    void SettingsChanged();

private:
    friend class PhysicsWorld;

    Shape m_shape;
    bool m_isTrigger = false;
    Vec2 m_offset{0.f};

    // Simulation state, owned by the physics world.
    PhysicsWorld* m_world = nullptr;
    Rigidbody2D* m_attachedRigidbody = nullptr;
    b2Fixture* m_fixture = nullptr;
    // The kinematic body of a collider with no rigidbody above it.
    b2Body* m_ownBody = nullptr;
    // The shape last given to the fixture, in its body's frame.
    Vec2 m_builtCenter{0.f};
    Vec2 m_builtHalfExtents{0.f};
    float m_builtRadians = 0.f;
    // What the built shape was made from, so a collider nothing changed for is not bound
    // again: its settings, its and its body's transform pose versions.
    bool m_settingsChanged = true;
    std::optional<uint32_t> m_boundVersion;
    uint32_t m_boundBodyVersion = 0;
    // Its own transform's pose version when a follower last followed it, and the pose it was
    // then sent towards.
    std::optional<uint32_t> m_followedVersion;
    Vec2 m_followedPosition{0.f};
    float m_followedRadians = 0.f;
};

}  // namespace engine

/*
 * Links a collider's enabled state and settings to the physics world: enabling enters it,
 * disabling leaves it, and a changed setting marks the shape and notifies the world.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Simulation state is not copied, so the copy starts in no world, with its settings marked as
// changed.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      m_shape(other.m_shape),
      m_isTrigger(other.m_isTrigger),
      m_offset(other.m_offset) {}

void Collider2D::SettingsChanged() {
    m_settingsChanged = true;
    if (m_world) {
        m_world->CollidersChanged();
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(host()).Enter(*this);
}

void Collider2D::OnDisable() {
    if (m_world) {
        m_world->Leave(*this);
    }
}

}  // namespace engine

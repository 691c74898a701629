/*
 * Keeps a rigid body's settings and motion in plain fields and passes changes on to a Box2D body
 * while one exists. CreateBody starts the body from those fields, so values set earlier take
 * effect then. The enable, disable and destroy hooks hand the component to the physics world,
 * which creates, disables and finally destroys the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include <glm/trigonometric.hpp>

#include <cstdint>

namespace engine {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Reads motion through the getters, since the other's fields go stale while it has a body. The
// copy starts with no body or world and gets its own when enabled.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable(other),
      m_bodyType(other.m_bodyType),
      m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()),
      m_gravityScale(other.m_gravityScale),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_freezeRotation(other.m_freezeRotation) {}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_bodyType) {
        return;
    }
    m_bodyType = type;
    if (m_body) {
        // SetType makes Box2D recompute mass from the shapes, so the chosen mass has to be put
        // back.
        m_body->SetType(ToBox2D(type));
        ApplyMass();
    }
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) {
        return m_velocity;
    }
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_body) {
        m_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    }
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? glm::degrees(m_body->GetAngularVelocity()) : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body) {
        m_body->SetAngularVelocity(glm::radians(degreesPerSecond));
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        // a resting body must notice its new weight
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is turned away too.
    if (!(mass > 0.f)) {
        spdlog::warn("Rigidbody2D '{}': mass {} is not positive, kept {}", gameObject().name(),
                     mass, m_mass);
        return;
    }
    m_mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    m_drag = drag;
    if (m_body) {
        m_body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    if (m_body) {
        m_body->SetAngularDamping(drag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body) {
        // When the flag changes, Box2D zeroes the spin and recomputes the mass, hence ApplyMass
        // after it.
        m_body->SetFixedRotation(freeze);
        ApplyMass();
    }
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Without a body the force is dropped, not stored for later.
    if (m_body) {
        m_body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddTorque(float torque) {
    if (m_body) {
        m_body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::CreateBody(b2World& world) {
    b2BodyDef def;
    def.type = ToBox2D(m_bodyType);
    def.linearVelocity = b2Vec2(m_velocity.x, m_velocity.y);
    def.angularVelocity = glm::radians(m_angularVelocity);
    def.linearDamping = m_drag;
    def.angularDamping = m_angularDrag;
    def.fixedRotation = m_freezeRotation;
    def.gravityScale = m_gravityScale;
    // Lets the physics world get from a body back to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.CreateBody(&def);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) {
        return;
    }
    // Starts again from the shapes, so an earlier override is not scaled twice. With shapes of
    // mass 4 and inertia 2, a chosen mass of 1 gives inertia 2 * 1 / 4 = 0.5.
    m_body->ResetMassData();
    b2MassData data;
    m_body->GetMassData(&data);
    if (data.mass > 0.f) {
        // Box2D's mass comes from the solid shapes at density 1; scaling the inertia with it
        // keeps how the body turns.
        data.I *= m_mass / data.mass;
    } else {
        // With no solid shape there is nothing to scale; zero inertia means torques do not turn
        // the body.
        data.center.SetZero();
        data.I = 0.f;
    }
    data.mass = m_mass;
    m_body->SetMassData(&data);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Of(host()).Enter(*this);
}

void Rigidbody2D::OnDisable() {
    // Leaving keeps m_world set, so OnDestroy can still release the body; it is null once the
    // world itself is gone.
    if (m_world) {
        m_world->Leave(*this);
    }
}

void Rigidbody2D::OnDestroy() {
    if (m_world) {
        m_world->Release(*this);
    }
}

}  // namespace engine

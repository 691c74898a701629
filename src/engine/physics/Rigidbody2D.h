#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <optional>

class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A 2D rigid body moved by the physics world. Colliders on its object or below it are its
// parts. Its transform is pushed into the body before each physics step (so code and tweens
// may place it) and the simulated pose is written back after the step: world x, y and the Z
// angle; the world z is kept. Angles are in degrees.
//
// Settings can be made before the body exists (templates, inactive copies); a deactivated
// body leaves the world and keeps its velocity until it comes back.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // Copies the settings and the current motion, never the simulated body.
    Rigidbody2D(const Rigidbody2D& other);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;

    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
    // Kinematic when true, dynamic when false.
    void SetIsKinematic(bool kinematic);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Multiplies the world's gravity (0, -9.81) for this body.
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    // The body's whole mass whatever the size of its colliders; must be positive.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // A continuous force in world units, acting through the next physics step at the centre
    // of mass; forces added in one step add up. Only a dynamic body in the world responds.
    void AddForce(Vec2 force);
    void AddTorque(float torque);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void CreateBody(b2World& world);
    // Gives the body the chosen mass, keeping the shape of its inertia from its colliders.
    void ApplyMass();

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    Vec2 m_velocity{0.f};
    float m_angularVelocity = 0.f;
    float m_gravityScale = 1.f;
    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;

    // Simulation state, owned by the physics world.
    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    // The transform's pose when it was last pushed or written (world x, y, Z degrees) and
    // the body's pose at that moment, to tell who moved since.
    Vec2 m_syncedPosition{0.f};
    float m_syncedDegrees = 0.f;
    Vec2 m_bodyPosition{0.f};
    float m_bodyRadians = 0.f;
    // Smallest extent of the body's colliders this step: small bodies take shorter steps.
    float m_minExtent = 0.f;
    // Its colliders changed since the last step: bounds and mass need refreshing.
    bool m_fixturesChanged = false;
    // The transform's pose version when it was last pushed or written.
    std::optional<uint32_t> m_syncedVersion;
};

}  // namespace engine

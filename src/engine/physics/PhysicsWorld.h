#pragma once

#include "engine/HostSystem.h"
#include "engine/Math.h"

#include <memory>

namespace engine {

class Collider2D;
class Host;
class Rigidbody2D;

// The host's 2D physics (Box2D). Each fixed step of the host it pushes transforms into the
// bodies, simulates, writes the moving bodies' poses back and then tells the behaviours
// about the contacts that began during the step.
//
// Box2D caps a body's travel at 2 units per step and the game moves bodies at up to about
// 1000 units per second, so a host step is split into as many equal sub-steps as the
// fastest body (or the smallest moving one) needs.
class PhysicsWorld : public HostSystem {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The host's physics world, added on first use.
    static PhysicsWorld& Of(Host& host);

    static Vec2 gravity() { return {0.f, -9.81f}; }

    // Bodies in the simulation (rigidbodies' and colliders' own; pooled ones waiting off stage
    // are out of it), and those of them each step moves: awake and not static.
    int bodyCount() const;
    int awakeBodyCount() const;

    void OnFixedStep(Host& host, float dt) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // Entering and leaving the world, called by the components.
    void Enter(Rigidbody2D& body);
    void Leave(Rigidbody2D& body);
    void Release(Rigidbody2D& body);
    void Enter(Collider2D& collider);
    void Leave(Collider2D& collider);
    // A collider's settings changed: its shape is built again at the next step.
    void CollidersChanged();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

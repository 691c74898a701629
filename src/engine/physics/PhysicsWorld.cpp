#include "engine/physics/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D moves a body at most 2 units (b2_maxTranslation) and turns it at most a quarter
// turn per step, and drops the rest of its speed; sub-steps stay well inside both.
constexpr float kMaxTravelPerSubStep = 1.5f;
constexpr float kMaxTurnPerSubStep = 0.25f * b2_pi;
// A small body moves at most half its size per sub-step, but no less than this.
constexpr float kMinTravelPerSubStep = 0.05f;
constexpr int kMaxSubSteps = 32;
// A follower that jumps farther than this in one step was placed there (a pooled obstacle
// put at its new spot), not moved: it does not sweep through what lies between. Tweens
// move obstacles a fraction of a unit per step.
constexpr float kFollowerTeleportDistance = 5.f;
constexpr float kFriction = 0.4f;
// Box2D needs shapes with some area; a collider scaled to nothing keeps this much.
constexpr float kMinHalfExtent = 0.005f;
// Changes below this (rounding along transform chains) keep the built shape.
constexpr float kShapeTolerance = 1e-4f;
constexpr size_t kExpectedContacts = 256;
constexpr size_t kExpectedBodies = 256;

struct Pose2D {
    Vec2 position;
    float degrees;
};

// The world Z angle as Transform::eulerAngles() gives it; a pure turn about Z (any object of
// the 2D world) skips the Euler decomposition.
float ZDegrees(const Transform& transform) {
    const Quat q = transform.rotation();
    if (q.x == 0.f && q.y == 0.f) {
        return WrapDegrees(glm::degrees(2.f * std::atan2(q.z, q.w)));
    }
    return transform.eulerAngles().z;
}

void SetZDegrees(Transform& transform, float degrees) {
    const Quat q = transform.rotation();
    if (q.x == 0.f && q.y == 0.f) {
        transform.SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(0.f, 0.f, 1.f)));
        return;
    }
    Vec3 euler = transform.eulerAngles();
    euler.z = degrees;
    transform.SetEulerAngles(euler);
}

Pose2D ReadPose(const Transform& transform) {
    return {Vec2(transform.position()), ZDegrees(transform)};
}

b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}

Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The same angle in [-180, 180).
float WrapHalfTurn(float degrees) {
    return WrapDegrees(degrees + 180.f) - 180.f;
}

// A collider's shape in the frame of the body it belongs to.
struct Geometry {
    Vec2 center;
    Vec2 halfExtents;
    float radians;
};

Geometry ComputeGeometry(const Collider2D& collider, const Transform& frame) {
    const Transform& own = collider.transform();
    const Vec2 scale(own.lossyScale());
    const Vec2 half =
        glm::max(glm::abs(collider.ScaledHalfExtents(glm::abs(scale))), Vec2(kMinHalfExtent));
    if (&frame == &own) {
        return {collider.offset() * scale, half, 0.f};
    }
    const Pose2D body = ReadPose(frame);
    const Vec2 center(own.TransformPoint(Vec3(collider.offset(), 0.f)));
    return {Rotate(center - body.position, -glm::radians(body.degrees)), half,
            glm::radians(WrapHalfTurn(ZDegrees(own) - body.degrees))};
}

bool Near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) <= kShapeTolerance && std::abs(a.y - b.y) <= kShapeTolerance;
}

float MinExtent(Vec2 halfExtents) {
    return 2.f * std::min(halfExtents.x, halfExtents.y);
}

Rigidbody2D* RigidbodyOf(b2Body& body) {
    return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
}

Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// Still part of the simulation: not deactivated, disabled or destroyed since the contact.
bool InWorld(const Collider2D& collider) {
    return collider.isActiveAndEnabled() && !collider.gameObject().destroyed();
}

// How many sub-steps a moving body needs for this step.
float SubStepDemand(const b2Body& body, float minExtent, float gravityScale, float dt) {
    float speed = body.GetLinearVelocity().Length();
    if (body.GetType() == b2_dynamicBody) {
        speed += std::abs(PhysicsWorld::gravity().y * gravityScale) * dt;
    }
    const float reach = std::clamp(0.5f * minExtent, kMinTravelPerSubStep, kMaxTravelPerSubStep);
    return std::max(speed * dt / reach,
                    std::abs(body.GetAngularVelocity()) * dt / kMaxTurnPerSubStep);
}

void RefreshProxies(b2Body& body) {
    // Setting the pose it already has makes Box2D recompute the fixtures' bounds.
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    struct Contact {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
    };

    Impl() : world(ToBox2D(gravity())) {
        world.SetContactListener(this);
        // Forces added for a host step act through all of its sub-steps.
        world.SetAutoClearForces(false);
        contacts.reserve(kExpectedContacts);
        bodies.reserve(kExpectedBodies);
        bodiesInWorld.reserve(kExpectedBodies);
        colliders.reserve(kExpectedBodies);
        movingFollowers.reserve(kExpectedBodies);
        followersMovedLastStep.reserve(kExpectedBodies);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture& a = *contact->GetFixtureA();
        b2Fixture& b = *contact->GetFixtureB();
        contacts.push_back({&ColliderOf(a), &ColliderOf(b), a.IsSensor() || b.IsSensor()});
    }

    void Place(Rigidbody2D& rb, const Pose2D& pose) {
        rb.m_body->SetTransform(ToBox2D(pose.position), glm::radians(pose.degrees));
        rb.m_body->SetAwake(true);
        rb.m_syncedPosition = pose.position;
        rb.m_syncedDegrees = pose.degrees;
        rb.m_bodyPosition = FromBox2D(rb.m_body->GetPosition());
        rb.m_bodyRadians = rb.m_body->GetAngle();
        rb.m_syncedVersion = rb.transform().poseVersion();
    }

    // Transforms moved by code or tweens since the last step move their bodies.
    void PushTransforms() {
        for (Rigidbody2D* rb : bodiesInWorld) {
            if (rb->m_syncedVersion == rb->transform().poseVersion()) {
                continue;
            }
            const Pose2D pose = ReadPose(rb->transform());
            if (pose.position != rb->m_syncedPosition || pose.degrees != rb->m_syncedDegrees) {
                Place(*rb, pose);
            }
        }
    }

    void SyncColliders(float dt, const Scene& scene) {
        // Which rigidbody a collider belongs to changes only with the world's members or the
        // scene's parenting; otherwise the one found at the last binding still holds.
        const bool lookUpOwners = membershipChanged || scene.hierarchyVersion() != hierarchyVersion;
        hierarchyVersion = scene.hierarchyVersion();
        std::swap(movingFollowers, followersMovedLastStep);
        movingFollowers.clear();
        if (!lookUpOwners && !collidersChanged && !bodyChildrenMoved &&
            scene.watchedPoseChanges() == watchedPoseChanges) {
            // No collider, body or transform they follow changed since the last step: the
            // shapes stand, and only the followers that moved then need another look.
            for (Collider2D* follower : followersMovedLastStep) {
                FollowAndNote(*follower, dt);
            }
            RefreshChangedBodies();
            return;
        }
        collidersChanged = false;
        for (Rigidbody2D* rb : bodies) {
            rb->m_minExtent = std::numeric_limits<float>::infinity();
        }
        for (Collider2D* collider : colliders) {
            if (membershipChanged || NeedsBinding(*collider)) {
                Bind(*collider, lookUpOwners);
            }
            if (Rigidbody2D* owner = collider->m_attachedRigidbody) {
                owner->m_minExtent =
                    std::min(owner->m_minExtent, MinExtent(collider->m_builtHalfExtents));
            }
            if (collider->m_ownBody) {
                FollowAndNote(*collider, dt);
            }
        }
        membershipChanged = false;
        RefreshChangedBodies();
    }

    void FollowAndNote(Collider2D& follower, float dt) {
        Follow(follower, dt);
        if (Moving(*follower.m_ownBody)) {
            movingFollowers.push_back(&follower);
        }
    }

    // Notes the rigidbodies whose bodies are in the world; redone when the members change.
    void NoteBodiesInWorld() {
        bodiesInWorld.clear();
        for (Rigidbody2D* rb : bodies) {
            if (rb->m_body->IsEnabled()) {
                bodiesInWorld.push_back(rb);
            }
        }
    }

    void RefreshChangedBodies() {
        if (!fixturesChanged) {
            return;
        }
        fixturesChanged = false;
        for (Rigidbody2D* rb : bodies) {
            if (rb->m_fixturesChanged) {
                rb->m_fixturesChanged = false;
                RefreshProxies(*rb->m_body);
                rb->ApplyMass();
            }
        }
    }

    // Whether anything the collider's shape is built from changed since it was bound. Bodies
    // and colliders entering or leaving the world rebind everything.
    static bool NeedsBinding(const Collider2D& c) {
        const Rigidbody2D* body = c.m_attachedRigidbody;
        return c.m_settingsChanged || c.m_boundVersion != c.transform().poseVersion() ||
               (body && body->transform().poseVersion() != c.m_boundBodyVersion);
    }

    // Makes the collider a fixture of the right body with its current shape.
    void Bind(Collider2D& c, bool lookUpOwner) {
        c.m_settingsChanged = false;
        c.m_boundVersion.reset();
        Rigidbody2D* owner = lookUpOwner ? c.gameObject().GetComponentInParent<Rigidbody2D>()
                                         : c.m_attachedRigidbody;
        c.m_attachedRigidbody = owner;
        if (owner && c.m_ownBody) {
            DestroyOwnBody(c);
        }
        if (!owner && !c.m_ownBody) {
            CreateOwnBody(c);
        }
        b2Body* body = owner ? owner->m_body : c.m_ownBody;
        if (c.m_fixture &&
            (c.m_fixture->GetBody() != body || c.m_fixture->IsSensor() != c.isTrigger())) {
            DestroyFixture(c);
        }
        if (!body) {
            // under a rigidbody that never entered the world
            return;
        }
        const Geometry g = ComputeGeometry(c, owner ? owner->transform() : c.transform());
        if (!c.m_fixture) {
            CreateFixture(c, *body, g);
        } else if (!Near(g.center, c.m_builtCenter) || !Near(g.halfExtents, c.m_builtHalfExtents) ||
                   std::abs(g.radians - c.m_builtRadians) > kShapeTolerance) {
            Reshape(c, g);
        }
        c.m_boundVersion = c.transform().poseVersion();
        c.m_boundBodyVersion = owner ? owner->transform().poseVersion() : 0;
    }

    void CreateOwnBody(Collider2D& c) {
        const Pose2D pose = ReadPose(c.transform());
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = ToBox2D(pose.position);
        def.angle = glm::radians(pose.degrees);
        c.m_ownBody = world.CreateBody(&def);
    }

    void DestroyOwnBody(Collider2D& c) {
        world.DestroyBody(c.m_ownBody);
        c.m_ownBody = nullptr;
        c.m_fixture = nullptr;
    }

    void CreateFixture(Collider2D& c, b2Body& body, const Geometry& g) {
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (c.shape() == Collider2D::Shape::Box) {
            box.SetAsBox(g.halfExtents.x, g.halfExtents.y, ToBox2D(g.center), g.radians);
            def.shape = &box;
        } else {
            circle.m_p = ToBox2D(g.center);
            circle.m_radius = g.halfExtents.x;
            def.shape = &circle;
        }
        def.isSensor = c.isTrigger();
        // triggers add no mass
        def.density = c.isTrigger() ? 0.f : 1.f;
        def.friction = kFriction;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.m_fixture = body.CreateFixture(&def);
        Remember(c, g);
        if (Rigidbody2D* rb = RigidbodyOf(body)) {
            rb->m_fixturesChanged = true;
            fixturesChanged = true;
        }
    }

    // Changes the shape in place, so contacts that go on are not reported again.
    void Reshape(Collider2D& c, const Geometry& g) {
        b2Shape& shape = *c.m_fixture->GetShape();
        if (c.shape() == Collider2D::Shape::Box) {
            static_cast<b2PolygonShape&>(shape).SetAsBox(g.halfExtents.x, g.halfExtents.y,
                                                         ToBox2D(g.center), g.radians);
        } else {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_p = ToBox2D(g.center);
            circle.m_radius = g.halfExtents.x;
        }
        Remember(c, g);
        b2Body& body = *c.m_fixture->GetBody();
        if (Rigidbody2D* rb = RigidbodyOf(body)) {
            rb->m_fixturesChanged = true;
            fixturesChanged = true;
        } else {
            RefreshProxies(body);
        }
    }

    static void Remember(Collider2D& c, const Geometry& g) {
        c.m_builtCenter = g.center;
        c.m_builtHalfExtents = g.halfExtents;
        c.m_builtRadians = g.radians;
    }

    void DestroyFixture(Collider2D& c) {
        b2Body& body = *c.m_fixture->GetBody();
        body.DestroyFixture(c.m_fixture);
        c.m_fixture = nullptr;
        if (Rigidbody2D* rb = RigidbodyOf(body)) {
            rb->m_fixturesChanged = true;
            fixturesChanged = true;
        }
    }

    // Gives a follower the velocity that takes it to its transform's pose over this step,
    // so it pushes what it meets.
    static void Follow(Collider2D& c, float dt) {
        b2Body& body = *c.m_ownBody;
        const uint32_t version = c.transform().poseVersion();
        if (c.m_followedVersion == version && body.GetLinearVelocity() == b2Vec2_zero &&
            body.GetAngularVelocity() == 0.f) {
            // still where its transform is
            return;
        }
        c.m_followedVersion = version;
        const Pose2D target = ReadPose(c.transform());
        const Vec2 delta = target.position - FromBox2D(body.GetPosition());
        if (glm::length(delta) > kFollowerTeleportDistance) {
            body.SetTransform(ToBox2D(target.position), glm::radians(target.degrees));
            body.SetLinearVelocity(b2Vec2_zero);
            body.SetAngularVelocity(0.f);
            body.SetAwake(true);
            return;
        }
        const float turn = WrapHalfTurn(target.degrees - glm::degrees(body.GetAngle()));
        body.SetLinearVelocity(ToBox2D(delta / dt));
        body.SetAngularVelocity(glm::radians(turn) / dt);
        c.m_followedPosition = target.position;
        c.m_followedRadians = glm::radians(target.degrees);
    }

    static bool Moving(const b2Body& body) {
        return body.GetLinearVelocity() != b2Vec2_zero || body.GetAngularVelocity() != 0.f;
    }

    // Puts moving followers exactly on their transforms, so one that stops has no
    // leftover speed from rounding.
    void SettleFollowers() {
        for (Collider2D* c : movingFollowers) {
            b2Body& body = *c->m_ownBody;
            if (Moving(body)) {
                // Its transform stood still through the step.
                body.SetTransform(ToBox2D(c->m_followedPosition), c->m_followedRadians);
            }
        }
    }

    int SubStepCount(float dt) const {
        float demand = 1.f;
        for (const Rigidbody2D* rb : bodiesInWorld) {
            const b2Body& body = *rb->m_body;
            if (body.IsAwake() && body.GetType() != b2_staticBody) {
                demand =
                    std::max(demand, SubStepDemand(body, rb->m_minExtent, rb->gravityScale(), dt));
            }
        }
        // Followers at rest ask for nothing.
        for (const Collider2D* c : movingFollowers) {
            if (c->m_ownBody->IsAwake()) {
                const float extent = MinExtent(c->m_builtHalfExtents);
                demand = std::max(demand, SubStepDemand(*c->m_ownBody, extent, 0.f, dt));
            }
        }
        return std::clamp(static_cast<int>(std::ceil(demand)), 1, kMaxSubSteps);
    }

    // Writes the moved bodies' poses to their transforms and notes where the scene's watched
    // transforms stand then: all of them are up to date, except below a moved body.
    void WriteBack(const Scene& scene) {
        bodyChildrenMoved = false;
        for (Rigidbody2D* rb : bodiesInWorld) {
            const b2Body& body = *rb->m_body;
            if (body.GetType() == b2_staticBody) {
                continue;
            }
            const Vec2 position = FromBox2D(body.GetPosition());
            const float radians = body.GetAngle();
            if (position == rb->m_bodyPosition && radians == rb->m_bodyRadians) {
                continue;
            }
            Transform& transform = rb->transform();
            // The turn first: it reads the world rotation, still valid before the move.
            const float z = transform.position().z;
            if (radians != rb->m_bodyRadians) {
                SetZDegrees(transform, glm::degrees(radians));
            }
            transform.SetPosition(Vec3(position, z));
            const Pose2D written = ReadPose(transform);
            rb->m_syncedPosition = written.position;
            rb->m_syncedDegrees = written.degrees;
            rb->m_syncedVersion = transform.poseVersion();
            rb->m_bodyPosition = position;
            rb->m_bodyRadians = radians;
            bodyChildrenMoved = bodyChildrenMoved || transform.childCount() > 0;
        }
        watchedPoseChanges = scene.watchedPoseChanges();
    }

    void Dispatch() {
        for (const Contact& contact : contacts) {
            Deliver(*contact.a, *contact.b, contact.trigger);
            Deliver(*contact.b, *contact.a, contact.trigger);
        }
        contacts.clear();
    }

    // To the collider's object, then to its rigidbody's object when that is another one.
    static void Deliver(Collider2D& self, Collider2D& other, bool trigger) {
        Notify(self.gameObject(), self, other, trigger);
        if (Rigidbody2D* rb = self.attachedRigidbody();
            rb && &rb->gameObject() != &self.gameObject()) {
            Notify(rb->gameObject(), self, other, trigger);
        }
    }

    static void Notify(GameObject& receiver, const Collider2D& self, Collider2D& other,
                       bool trigger) {
        const auto& behaviours = receiver.behaviours();
        // by index: a handler may add behaviours
        for (size_t i = 0; i < behaviours.size(); ++i) {
            // an earlier handler may have taken either side out of the world
            if (!InWorld(self) || !InWorld(other)) {
                return;
            }
            Behaviour& behaviour = *behaviours[i];
            if (!behaviour.isActiveAndEnabled()) {
                continue;
            }
            if (trigger) {
                behaviour.OnTriggerBegin(other.gameObject());
            } else {
                behaviour.OnCollisionBegin(other.gameObject());
            }
        }
    }

    b2World world;
    // Every rigidbody that has a Box2D body, in the world or out of it for now, and those in
    // it as of the last step (pooled objects waiting off stage keep their bodies, disabled).
    std::vector<Rigidbody2D*> bodies;
    std::vector<Rigidbody2D*> bodiesInWorld;
    // Colliders in the world.
    std::vector<Collider2D*> colliders;
    // Followers given a speed for the current step (kinematic bodies keep it through it),
    // and those of the step before.
    std::vector<Collider2D*> movingFollowers;
    std::vector<Collider2D*> followersMovedLastStep;
    // Contacts begun during the current step, reused from step to step.
    std::vector<Contact> contacts;
    // A body or collider entered or left the world since the last step.
    bool membershipChanged = true;
    // The scene's parenting as of the last step.
    uint32_t hierarchyVersion = 0;
    // The scene's watched pose changes when the last step was written back; a collider's
    // settings changed since; a body with children moved in the last step.
    uint32_t watchedPoseChanges = 0;
    bool collidersChanged = true;
    bool bodyChildrenMoved = true;
    // Some rigidbody's fixtures changed since its proxies and mass were refreshed.
    bool fixturesChanged = true;
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget its bodies.
    for (Rigidbody2D* rb : m_impl->bodies) {
        rb->m_velocity = rb->velocity();
        rb->m_angularVelocity = rb->angularVelocity();
        rb->m_body = nullptr;
        rb->m_world = nullptr;
    }
    for (Collider2D* c : m_impl->colliders) {
        c->m_fixture = nullptr;
        c->m_ownBody = nullptr;
        c->m_attachedRigidbody = nullptr;
        c->m_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Host& host) {
    if (auto* world = host.system<PhysicsWorld>()) {
        return *world;
    }
    return host.AddSystem(std::make_unique<PhysicsWorld>());
}

int PhysicsWorld::bodyCount() const {
    int enabled = 0;
    for (const b2Body* body = m_impl->world.GetBodyList(); body; body = body->GetNext()) {
        enabled += body->IsEnabled() ? 1 : 0;
    }
    return enabled;
}

int PhysicsWorld::awakeBodyCount() const {
    int awake = 0;
    for (const b2Body* body = m_impl->world.GetBodyList(); body; body = body->GetNext()) {
        const bool moved = body->IsEnabled() && body->IsAwake() && body->GetType() != b2_staticBody;
        awake += moved ? 1 : 0;
    }
    return awake;
}

void PhysicsWorld::OnFixedStep(Host& host, float dt) {
    if (!(dt > 0.f)) {
        return;
    }
    Impl& impl = *m_impl;
    if (impl.membershipChanged) {
        impl.NoteBodiesInWorld();
    }
    impl.PushTransforms();
    impl.SyncColliders(dt, host.scene());
    const int subSteps = impl.SubStepCount(dt);
    const float h = dt / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) {
        impl.world.Step(h, kVelocityIterations, kPositionIterations);
    }
    impl.world.ClearForces();
    impl.SettleFollowers();
    impl.WriteBack(host.scene());
    impl.Dispatch();
}

void PhysicsWorld::Enter(Rigidbody2D& rb) {
    m_impl->membershipChanged = true;
    rb.m_world = this;
    rb.transform().Watch();
    if (rb.m_body) {
        rb.m_body->SetEnabled(true);
    } else {
        rb.CreateBody(m_impl->world);
        m_impl->bodies.push_back(&rb);
    }
    m_impl->Place(rb, ReadPose(rb.transform()));
}

void PhysicsWorld::Leave(Rigidbody2D& rb) {
    m_impl->membershipChanged = true;
    if (rb.m_body) {
        rb.m_body->SetEnabled(false);
    }
}

void PhysicsWorld::Release(Rigidbody2D& rb) {
    if (!rb.m_body) {
        return;
    }
    m_impl->membershipChanged = true;
    rb.m_velocity = rb.velocity();
    rb.m_angularVelocity = rb.angularVelocity();
    for (Collider2D* c : m_impl->colliders) {
        if (c->m_fixture && c->m_fixture->GetBody() == rb.m_body) {
            c->m_fixture = nullptr;
        }
        if (c->m_attachedRigidbody == &rb) {
            c->m_attachedRigidbody = nullptr;
        }
    }
    m_impl->world.DestroyBody(rb.m_body);
    rb.m_body = nullptr;
    rb.m_world = nullptr;
    std::erase(m_impl->bodies, &rb);
}

void PhysicsWorld::Enter(Collider2D& collider) {
    m_impl->membershipChanged = true;
    collider.m_world = this;
    collider.transform().Watch();
    m_impl->colliders.push_back(&collider);
}

void PhysicsWorld::Leave(Collider2D& collider) {
    m_impl->membershipChanged = true;
    if (collider.m_ownBody) {
        m_impl->DestroyOwnBody(collider);
    } else if (collider.m_fixture) {
        m_impl->DestroyFixture(collider);
    }
    collider.m_attachedRigidbody = nullptr;
    collider.m_world = nullptr;
    std::erase(m_impl->colliders, &collider);
}

void PhysicsWorld::CollidersChanged() {
    m_impl->collidersChanged = true;
}

}  // namespace engine

/*
 * Runs small 2D physics scenes in a fresh engine host and checks where bodies end up, how fast
 * they move and which contacts they report. The fixture's helpers build objects, boxes, bodies and
 * floors, and probes append each contact they hear to one shared transcript. Tests step the host
 * by counted frames, sixty to the simulated second, and compare the outcome with values worked out
 * from gravity, sizes and speeds. Parameterized tables repeat one scene with another shape, speed,
 * scale or way of removal.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Host;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using Transcript = std::vector<std::string>;

// Table rows print as their names.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds this overload by argument-dependent lookup, so it must share a namespace with
// the case types; the constraint limits it to types that have a `name`.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Writes every contact it hears of as "<receiver> collides|enters <other>" and then runs
// an optional reaction.
class ContactProbe : public engine::Cloneable<ContactProbe> {
public:
    ContactProbe(Transcript& transcript, std::function<void(GameObject&)> react)
        : m_transcript(transcript), m_react(std::move(react)) {}

    void OnCollisionBegin(GameObject& other) override { Note(" collides ", other); }
    void OnTriggerBegin(GameObject& other) override { Note(" enters ", other); }

private:
    void Note(const char* what, GameObject& other) {
        // The line is written before the reaction runs, since a reaction may deactivate or destroy
        // `other`.
        m_transcript.push_back(gameObject().name() + what + other.name());
        if (m_react) {
            m_react(other);
        }
    }
    // Held by reference and shared by the probes of a test, so the order of lines is the order in
    // which contacts were delivered.
    Transcript& m_transcript;
    std::function<void(GameObject&)> m_react;
};

// Adds a force to its body in every FixedUpdate.
class Thruster : public engine::Cloneable<Thruster> {
public:
    explicit Thruster(Vec2 force) : m_force(force) {}
    void FixedUpdate() override { gameObject().GetComponent<Rigidbody2D>()->AddForce(m_force); }

private:
    Vec2 m_force;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    GameObject& Object(const std::string& name, Vec2 position, GameObject* parent = nullptr) {
        GameObject& object = host.scene().CreateObject(name, parent);
        // Set after parenting and in world coordinates: Feet at 0.75 under Bird at 1 hangs 0.25
        // below it.
        object.transform().SetPosition(Vec3(position, 0.f));
        return object;
    }
    BoxCollider2D& Box(GameObject& object, Vec2 size) {
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    // A dynamic 1 x 1 box, or of `size`.
    Rigidbody2D& Body(const std::string& name, Vec2 position, Vec2 size = {1.f, 1.f}) {
        GameObject& object = Object(name, position);
        Box(object, size);
        return object.AddComponent<Rigidbody2D>();
    }
    // A collider with no rigidbody: its body follows the transform.
    GameObject& Floor(const std::string& name, float top, Vec2 size = {20.f, 1.f}) {
        // `top` is the upper edge, so the centre goes half the height below it: top 0 and height 1
        // give y = -0.5.
        GameObject& floor = Object(name, {0.f, top - 0.5f * size.y});
        Box(floor, size);
        return floor;
    }
    void Probe(GameObject& object, std::function<void(GameObject&)> react = {}) {
        object.AddComponent<ContactProbe>(transcript, std::move(react));
    }
    Transcript Sorted() const {
        // Sorts a copy, for tests that check who heard of a contact but not who heard first.
        Transcript sorted = transcript;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    static float Y(const GameObject& object) { return object.transform().position().y; }

    Host host;
    Transcript transcript;
};

TEST_F(PhysicsWorldTest, BodyAtAThousandUnitsPerSecondCoversAThousandUnitsInOneSecond) {
    Rigidbody2D& body = Body("Fast", {0.f, 0.f});
    body.SetGravityScale(0.f);
    body.SetVelocity({1000.f, 0.f});

    host.Step(60);

    // Each step must carry the body 1000 / 60, about 16.7 units; a lower limit on travel per step
    // would leave it short.
    EXPECT_NEAR(body.transform().position().x, 1000.f, 10.f);
    EXPECT_NEAR(body.velocity().x, 1000.f, 1.f);
}

TEST_F(PhysicsWorldTest, GravityIsScaledPerBody) {
    Rigidbody2D& body = Body("Heavy", {0.f, 0.f});
    body.SetGravityScale(2.f);

    host.Step(60);

    EXPECT_NEAR(body.velocity().y, -2.f * 9.81f, 0.2f);
    EXPECT_NEAR(body.velocity().x, 0.f, 1e-4f);
}

TEST_F(PhysicsWorldTest, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody2D& body = Body("Spinner", {0.f, 0.f});
    body.SetGravityScale(0.f);
    // Drag would slow the spin, and both the angle and the speed would end below 90.
    body.SetAngularDrag(0.f);
    body.SetAngularVelocity(90.f);

    host.Step(60);

    EXPECT_NEAR(body.transform().eulerAngles().z, 90.f, 1.f);
    EXPECT_NEAR(body.angularVelocity(), 90.f, 0.01f);
}

// The thrust points sideways and the fast flight upwards, so x shows the thrust alone. Acting for
// the whole step it gives 4 / 2 = 2 after a second; acting once more in each sub-step it would
// give a larger speed.
TEST_F(PhysicsWorldTest, ForceAddedEveryFixedUpdateActsOncePerStepWhateverTheSubSteps) {
    // fast enough to be cut into sub-steps
    Rigidbody2D& body = Body("Rocket", {0.f, 0.f});
    body.SetGravityScale(0.f);
    body.SetMass(2.f);
    body.SetVelocity({0.f, 500.f});
    body.gameObject().AddComponent<Thruster>(Vec2(4.f, 0.f));

    host.Step(60);

    // force / mass * one second
    EXPECT_NEAR(body.velocity().x, 2.f, 0.05f);
}

struct FallCase {
    const char* name;
    bool circle;
    float speed;
};

class PhysicsSmallBodyTest : public PhysicsWorldTest,
                             public ::testing::WithParamInterface<FallCase> {};

TEST_P(PhysicsSmallBodyTest, SmallBodyStopsOnAThinFloor) {
    const FallCase& fall = GetParam();
    // The ledge is 0.2 thick, while a body at 300 units per second covers 5 units in a step, so
    // the collision has to be found along the path and not just at the end of it.
    GameObject& floor = Floor("Ledge", 0.f, {4.f, 0.2f});
    GameObject& bird = Object("Bird", {0.f, 2.f});
    if (fall.circle) {
        bird.AddComponent<CircleCollider2D>().SetRadius(0.15f);
    } else {
        Box(bird, {0.3f, 0.3f});
    }
    Rigidbody2D& body = bird.AddComponent<Rigidbody2D>();
    body.SetVelocity({0.f, -fall.speed});
    Probe(bird);

    host.Step(120);

    // Radius 0.15 and box height 0.3 both put the resting centre 0.15 above the floor's top at 0.
    EXPECT_NEAR(Y(bird), 0.15f, 0.03f);
    EXPECT_NEAR(body.velocity().y, 0.f, 0.05f);
    EXPECT_EQ(transcript, Transcript{"Bird collides Ledge"});
    EXPECT_NEAR(Y(floor), -0.1f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Falls, PhysicsSmallBodyTest,
                         ::testing::Values(FallCase{"Box", false, 20.f},
                                           FallCase{"Circle", true, 20.f},
                                           FallCase{"FastBox", false, 300.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ContactsReachColliderAndRigidbodyObjectsAfterTheStep) {
    GameObject& bird = Object("Bird", {0.f, 1.f});
    Rigidbody2D& body = bird.AddComponent<Rigidbody2D>();
    GameObject& feet = Object("Feet", {0.f, 0.75f}, &bird);
    Box(feet, {0.5f, 0.5f});
    GameObject& ground = Floor("Ground", 0.f);
    float birdYAtContact = 0.f;
    Probe(bird, [&](GameObject&) { birdYAtContact = Y(bird); });
    Probe(feet);
    Probe(ground);

    int frames = 0;
    // Stops at the first frame with a contact, so the poses compared below are those of that step;
    // the limit ends the loop if nothing ever touches.
    while (transcript.empty() && frames++ < 120) {
        host.Step();
    }

    // Bird hears as owner of the body and Feet as owner of the collider, while Ground is told of
    // the collider's object, Feet, and not of Bird.
    EXPECT_EQ(Sorted(),
              (Transcript{"Bird collides Ground", "Feet collides Ground", "Ground collides Feet"}));
    // the pose of the step was written back before anyone heard of the contact
    EXPECT_EQ(birdYAtContact, Y(bird));
    EXPECT_EQ(feet.GetComponent<BoxCollider2D>()->attachedRigidbody(), &body);
    host.Step(60);
    // the child's collider carries the parent's body
    EXPECT_NEAR(Y(feet), 0.25f, 0.03f);
    EXPECT_NEAR(Y(bird), 0.5f, 0.03f);
    EXPECT_EQ(transcript.size(), 3u);
}

TEST_F(PhysicsWorldTest, ResizingAColliderThatTouchesReportsNoNewContact) {
    GameObject& bird = Object("Bird", {0.f, 0.75f});
    bird.AddComponent<Rigidbody2D>();
    GameObject& feet = Object("Feet", {0.f, 0.5f}, &bird);
    // Height 1 centred at 0.5 puts the lower edge right on the ground's top at 0.
    Box(feet, {0.5f, 1.f});
    Floor("Ground", 0.f);
    Probe(feet);

    // breathing between widths 1 and 0.9 once a second, as a ping-pong scale tween does
    for (int frame = 0; frame < 240; ++frame) {
        // A triangle wave over 120 frames: frame 0 gives 1, frame 60 gives 0 and frame 90 gives
        // 0.5, for x scales of 1, 0.9 and 0.95.
        const float phase = std::abs(float(frame % 120) / 60.f - 1.f);
        feet.transform().SetLocalScale({0.9f + 0.1f * phase, 1.f, 1.f});
        host.Step();
    }

    EXPECT_EQ(transcript, Transcript{"Feet collides Ground"});
}

TEST_F(PhysicsWorldTest, TransformPlacedByCodeMovesTheBody) {
    Rigidbody2D& body = Body("Crate", {0.f, 0.f});
    host.Step(10);

    body.transform().SetPosition({5.f, 10.f, 2.f});
    host.Step();

    const Vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, 5.f, 1e-4f);
    // The body falls on from its new place: even with the speed gained in eleven steps, about 1.8,
    // it drops just 0.03 in one step, within the margin.
    EXPECT_NEAR(p.y, 10.f, 0.05f);
    EXPECT_LT(p.y, 10.f);
    EXPECT_EQ(p.z, 2.f);
}

TEST_F(PhysicsWorldTest, ColliderParentedUnderABodyBecomesAPartOfIt) {
    // Only the plank, once a part of the falling crate, can hold it up on this ledge.
    Floor("Ledge", 0.f, {4.f, 1.f}).transform().SetPosition({10.f, -0.5f, 0.f});
    Rigidbody2D& crate = Body("Crate", {0.f, 5.f});
    // Held up 10 units to the side of its centre, the crate would otherwise swing round the ledge.
    crate.SetFreezeRotation(true);
    GameObject& plank = Object("Plank", {10.f, 5.f});
    Box(plank, {2.f, 0.5f});
    host.Step(10);

    plank.transform().SetParent(&crate.transform());
    host.Step(120);
    // Parenting has to keep the plank's world position. The crate, already about 0.15 lower by
    // then, so ends near 0.1; with (10, 5) kept as a local position it would end near -4.75.
    EXPECT_GT(Y(crate.gameObject()), -1.f);
    EXPECT_NEAR(Y(plank), 0.25f, 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicBodyStaysWhereItsTweenPutsItAndFallsOnceDynamic) {
    Rigidbody2D& body = Body("Hover", {0.f, 0.f});
    body.SetIsKinematic(true);
    host.tweens().MoveLocalY(body.gameObject(), 8.f, 1.f);

    // One frame more than the one-second tween needs, so its end value is in place.
    host.Step(61);
    EXPECT_NEAR(Y(body.gameObject()), 8.f, 1e-4f);
    EXPECT_EQ(body.velocity(), Vec2(0.f));

    body.SetIsKinematic(false);
    host.Step(30);
    // Half a second of free fall covers about 1.2 units, from 8 to 6.8.
    EXPECT_LT(Y(body.gameObject()), 7.f);
}

struct TriggerCase {
    const char* name;
    bool floorIsTrigger;
};

class PhysicsTriggerTest : public PhysicsWorldTest,
                           public ::testing::WithParamInterface<TriggerCase> {};

// The table makes one side of the pair a trigger; both sides must hear of the overlap whichever it
// is.
TEST_P(PhysicsTriggerTest, TriggerReportsTheOverlapAndBlocksNothing) {
    GameObject& zone = Floor("Zone", 0.f);
    Rigidbody2D& body = Body("Bird", {0.f, 2.f});
    (GetParam().floorIsTrigger ? *zone.GetComponent<BoxCollider2D>()
                               : *body.gameObject().GetComponent<BoxCollider2D>())
        .SetIsTrigger(true);
    Probe(zone);
    Probe(body.gameObject());

    host.Step(90);

    EXPECT_EQ(Sorted(), (Transcript{"Bird enters Zone", "Zone enters Bird"}));
    // A blocked bird would rest at 0.5, while one and a half seconds of free fall take it to about
    // -9.
    EXPECT_LT(Y(body.gameObject()), -3.f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsTriggerTest,
                         ::testing::Values(TriggerCase{"FloorTrigger", true},
                                           TriggerCase{"BodyTrigger", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuietChangeCase {
    const char* name;
    // Changes the floor (a child of an empty stand) after the scene has come to rest.
    std::function<void(GameObject& stand, BoxCollider2D& floor)> change;
    float expectedY;
};

class PhysicsQuietChangeTest : public PhysicsWorldTest,
                               public ::testing::WithParamInterface<QuietChangeCase> {};

TEST_P(PhysicsQuietChangeTest, ChangeAfterStepsWhereNothingMovedReachesTheWorld) {
    GameObject& stand = Object("Stand", {0.f, -0.5f});
    BoxCollider2D& floor = Box(Object("Floor", {0.f, -0.5f}, &stand), {20.f, 1.f});
    Rigidbody2D& crate = Body("Crate", {0.f, 0.5f});
    host.Step(120);
    ASSERT_NEAR(Y(crate.gameObject()), 0.5f, 0.05f);

    // The crate is at rest at 0.5 on a floor whose top is at 0, and this call alters the stand or
    // the floor, not the crate.
    GetParam().change(stand, floor);
    // wakes the crate, which has fallen asleep on the floor
    crate.SetVelocity({0.f, -0.1f});
    host.Step(60);
    EXPECT_NEAR(Y(crate.gameObject()), GetParam().expectedY, 0.1f);
}

// Lowering the stand by 2 takes the child floor's top from 0 to -2, so a crate of height 1 rests
// at -1.5. Thickness 3 around the same centre at -0.5 raises the top to 1, which must push the
// crate up to 1.5.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsQuietChangeTest,
    ::testing::Values(QuietChangeCase{"StandLowered",
                                      [](GameObject& stand, BoxCollider2D&) {
                                          stand.transform().SetPosition({0.f, -2.5f, 0.f});
                                      },
                                      -1.5f},
                      QuietChangeCase{"FloorThickened",
                                      [](GameObject&, BoxCollider2D& floor) {
                                          floor.SetSize({20.f, 3.f});
                                      },
                                      1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemovalCase {
    const char* name;
    std::function<void(GameObject&)> remove;
};

class PhysicsRemovalTest : public PhysicsWorldTest,
                           public ::testing::WithParamInterface<RemovalCase> {};

// The same contact with plain probes gives three lines, so one line means the removal silenced the
// two receivers still waiting, even within one round of delivery.
TEST_P(PhysicsRemovalTest, SideRemovedByAnEarlierHandlerHearsNothingMore) {
    const auto remove = GetParam().remove;
    GameObject& bird = Object("Bird", {0.f, 1.f});
    bird.AddComponent<Rigidbody2D>();
    GameObject& feet = Object("Feet", {0.f, 0.75f}, &bird);
    Box(feet, {0.5f, 0.5f});
    GameObject& ground = Floor("Ground", 0.f);
    // whichever side hears first takes the other out of the world
    Probe(bird, remove);
    Probe(feet, remove);
    Probe(ground, remove);

    host.Step(60);

    EXPECT_EQ(transcript.size(), 1u);
}

TEST_P(PhysicsRemovalTest, RemovedFloorLetsTheBodyFall) {
    GameObject& floor = Floor("Ground", 0.f);
    Rigidbody2D& body = Body("Crate", {0.f, 0.5f});
    host.Step(30);
    ASSERT_NEAR(Y(body.gameObject()), 0.5f, 0.03f);

    // Nothing touches the crate itself, so losing the floor has to be enough to set it falling.
    GetParam().remove(floor);
    host.Step(60);

    EXPECT_LT(Y(body.gameObject()), -2.f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsRemovalTest,
    ::testing::Values(RemovalCase{"Deactivate", [](GameObject& o) { o.SetActive(false); }},
                      RemovalCase{"DisableCollider",
                                  [](GameObject& o) {
                                      if (auto* box = o.GetComponent<BoxCollider2D>()) {
                                          box->SetEnabled(false);
                                      } else {
                                          o.SetActive(false);
                                      }
                                  }},
                      RemovalCase{"Destroy", [](GameObject& o) { o.scene().Destroy(o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, DeactivatedBodiesAndCollidersComeBackOnActivation) {
    GameObject& floor = Floor("Ground", 0.f);
    Rigidbody2D& body = Body("Crate", {0.f, 3.f});
    Probe(body.gameObject());
    host.Step(10);
    const float heldAt = Y(body.gameObject());
    body.gameObject().SetActive(false);
    floor.SetActive(false);

    host.Step(60);
    EXPECT_EQ(Y(body.gameObject()), heldAt);

    // No step runs between the two calls, so the crate cannot fall past a floor that is still
    // missing.
    body.gameObject().SetActive(true);
    floor.SetActive(true);
    host.Step(90);
    EXPECT_NEAR(Y(body.gameObject()), 0.5f, 0.03f);
    EXPECT_EQ(transcript, Transcript{"Crate collides Ground"});
}

TEST_F(PhysicsWorldTest, TweenedColliderPushesADynamicBodyAlong) {
    GameObject& pusher = Object("Pusher", {-2.f, 0.f});
    Box(pusher, {1.f, 1.f});
    Rigidbody2D& crate = Body("Crate", {0.f, 0.f});
    crate.SetGravityScale(0.f);
    Probe(crate.gameObject());
    // 5 units per second
    host.tweens().MoveX(pusher, 8.f, 2.f);

    host.Step(90);

    // the last physics step saw the pusher one frame of tweening earlier
    const float pusherX = pusher.transform().position().x - 5.f / 60.f;
    // Ninety frames at 5 units per second take the pusher from -2 to 5.5, and a frame less to
    // 5.417. The bounds below rest on this timing.
    ASSERT_NEAR(pusherX, 5.42f, 0.01f);
    EXPECT_EQ(transcript, Transcript{"Crate collides Pusher"});
    // carried along in front of it, not left overlapping it
    EXPECT_GT(crate.transform().position().x, pusherX + 0.98f);
    // Two half widths of 0.5 put the centres 1 apart when touching, so the pair of bounds allows
    // 0.02 of overlap and 0.1 of gap.
    EXPECT_LT(crate.transform().position().x, pusherX + 1.1f);
    EXPECT_NEAR(crate.velocity().x, 5.f, 0.5f);
}

struct ScaleCase {
    const char* name;
    bool circle;
    Vec2 offset;
    Vec3 scale;
    float restingY;
};

class PhysicsScaleTest : public PhysicsWorldTest,
                         public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PhysicsScaleTest, ColliderFollowsTheObjectScale) {
    const ScaleCase& c = GetParam();
    Floor("Ground", 0.f);
    GameObject& object = Object("Crate", {0.f, 3.f});
    object.transform().SetLocalScale(c.scale);
    if (c.circle) {
        object.AddComponent<CircleCollider2D>().SetOffset(c.offset);
    } else {
        Box(object, {1.f, 1.f}).SetOffset(c.offset);
    }
    object.AddComponent<Rigidbody2D>().SetFreezeRotation(true);

    host.Step(120);

    EXPECT_NEAR(Y(object), c.restingY, 0.03f);
}

// Expected heights follow from the scaled shape. A box of side 1 at scale 3 has half height 1.5; a
// radius of 0.5 at the larger scale, 2, gives 1. An offset of 0.5 at scale 2 lifts the collider by
// 1, its own half height, so the object rests at 0; at scale -1 it points down, and the object
// rests 0.5 + 0.5 = 1 above the ground.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsScaleTest,
    ::testing::Values(ScaleCase{"Box", false, {0.f, 0.f}, {3.f, 3.f, 1.f}, 1.5f},
                      ScaleCase{"CircleTakesTheLargerAxis", true, {0.f, 0.f}, {2.f, 1.f, 1.f}, 1.f},
                      ScaleCase{"OffsetIsScaled", false, {0.f, 0.5f}, {2.f, 2.f, 1.f}, 0.f},
                      ScaleCase{"Flipped", false, {0.f, 0.5f}, {1.f, -1.f, 1.f}, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

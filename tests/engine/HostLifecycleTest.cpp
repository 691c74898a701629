/*
 * Steps a Host frame by frame and checks in what order scene objects get their hooks and when
 * changes to the scene take effect. Probe components append their hook calls to a transcript held
 * by the fixture, and Take() empties it between steps, so an expected list covers just the calls
 * since the last look. Small behaviours that destroy, spawn or link objects from inside their
 * hooks pin down what happens in the middle of a frame. Later tests leave the transcript aside and
 * check transform math, Euler conversion and the hold on game time.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Host;
using engine::Quat;
using engine::Vec3;
using Transcript = std::vector<std::string>;

// Writes every lifecycle call into a shared transcript as "<object>:<hook>".
class Probe : public engine::Cloneable<Probe> {
public:
    // With a null transcript the probe works but records nothing. A transcript that is given must
    // outlive the component, because OnDestroy still writes to it.
    explicit Probe(Transcript* transcript = nullptr) : m_transcript(transcript) {}

    void OnCreate() override { Note("Create"); }
    void OnStart() override { Note("Start"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("Fixed"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    // Reads the owner's name at the time of the call, so hooks of an object named "A" give entries
    // such as "A:Create" and "A:Update".
    void Note(const char* hook) {
        if (m_transcript) {
            m_transcript->push_back(gameObject().name() + ":" + hook);
        }
    }
    Transcript* m_transcript;
};

class HostLifecycleTest : public ::testing::Test {
protected:
    // Outside a SceneBuild the Create and Enable entries are already in the transcript when this
    // returns. Tests that look at later calls drop them with Take() first.
    GameObject& MakeProbed(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = host.scene().CreateObject(name, parent);
        object.AddComponent<Probe>(&transcript);
        return object;
    }
    // Swapping with an empty vector hands over the entries and leaves the shared transcript empty
    // in place, so the pointers held by the probes stay good.
    Transcript Take() {
        Transcript taken;
        taken.swap(transcript);
        return taken;
    }

    // Declared first: the host's objects write to it until the host is gone.
    Transcript transcript;
    Host host;
};

TEST_F(HostLifecycleTest, HooksRunInLifecycleOrder) {
    GameObject* object = nullptr;
    {
        // The build's destructor is what lets the held-back hooks run, so the transcript is read
        // once inside this block and once after it.
        engine::SceneBuild build(host.scene());
        object = &MakeProbed("A");
        EXPECT_TRUE(transcript.empty()) << "hooks wait for the build to close";
    }
    EXPECT_EQ(Take(), (Transcript{"A:Create", "A:Enable"}));

    // Start comes ahead of the first frame's other hooks and is absent from the second frame. At
    // the default settings a frame holds one fixed step, which runs before Update.
    host.Step();
    EXPECT_EQ(Take(), (Transcript{"A:Start", "A:Fixed", "A:Update"}));
    host.Step();
    EXPECT_EQ(Take(), (Transcript{"A:Fixed", "A:Update"}));

    // The frame stepped while the object is inactive leaves no entry: in the list below Enable
    // follows Disable directly.
    object->SetActive(false);
    host.Step();
    object->SetActive(true);
    host.Step();
    EXPECT_EQ(Take(), (Transcript{"A:Disable", "A:Enable", "A:Fixed", "A:Update"}))
        << "re-activation never starts a behaviour twice";

    // Destroy marks the object and returns. The next Step gives it neither Fixed nor Update, just
    // Disable and then Destroy.
    host.scene().Destroy(*object);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    host.Step();
    EXPECT_EQ(Take(), (Transcript{"A:Disable", "A:Destroy"}));
    EXPECT_EQ(host.scene().Find("A", false), nullptr);
}

// The object is inactive during the first of three frames, so Update must be counted twice and
// Start once over the whole run. Counting entries leaves room for the Enable and Disable entries
// that the toggling adds.
TEST_F(HostLifecycleTest, StartRunsOnceEvenWhenToggledBeforeTheFirstFrame) {
    GameObject& object = MakeProbed("A");
    object.SetActive(false);
    host.Step();
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    host.Step(2);
    const Transcript t = Take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "A:Start"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "A:Update"), 2);
}

// An object has its own switch, activeSelf, and a state that also depends on its ancestors,
// activeInHierarchy. Switching the parent changes the second for the child and leaves the first
// alone.
TEST_F(HostLifecycleTest, ParentActivationReachesChildren) {
    GameObject& parent = MakeProbed("P");
    GameObject& child = MakeProbed("C", &parent);
    Take();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // The parent comes before the child in both directions; disabling does not run in reverse
    // order.
    EXPECT_EQ(Take(), (Transcript{"P:Disable", "C:Disable", "P:Enable", "C:Enable"}));

    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy()) << "a child switched off itself stays off";
}

// One run of `frames` frames with its expected number of fixed steps. The counts fit a frame of
// 1/60 second: frames / 60 * timeScale / fixedDeltaTime.
struct FixedStepCase {
    float fixedDeltaTime;
    float timeScale;
    int frames;
    int expectedFixedUpdates;
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << "step " << c.fixedDeltaTime << "s, scale " << c.timeScale;
}

// Adding WithParamInterface to the plain fixture gives these tests a parameter while they keep the
// host, MakeProbed and Take.
class FixedStepTest : public HostLifecycleTest,
                      public ::testing::WithParamInterface<FixedStepCase> {};

// Fixed steps follow scaled game time, while Update must run once per frame whatever the scale,
// even at 0.
TEST_P(FixedStepTest, FixedUpdateRunsOncePerPhysicsStep) {
    const FixedStepCase c = GetParam();
    MakeProbed("A");
    host.time().fixedDeltaTime = c.fixedDeltaTime;
    host.time().timeScale = c.timeScale;
    host.Step(c.frames);
    const Transcript t = Take();
    EXPECT_EQ(std::count(t.begin(), t.end(), "A:Fixed"), c.expectedFixedUpdates);
    EXPECT_EQ(std::count(t.begin(), t.end(), "A:Update"), c.frames);
}

// Thirty frames make half a second. A step of 1/120 fits twice into a frame and gives 60 calls; a
// step of 1/30 is due every second frame and gives 15. Scale 0.5 leaves a quarter of a second of
// game time, so steps of 1/60 also come to 15. The counts are compared exactly, so rounding in the
// summed time must not lose or add a step.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.f / 60.f, 1.f, 30, 30},
                                           FixedStepCase{1.f / 120.f, 1.f, 30, 60},
                                           FixedStepCase{1.f / 30.f, 1.f, 30, 15},
                                           FixedStepCase{1.f / 60.f, 0.5f, 30, 15},
                                           FixedStepCase{1.f / 60.f, 0.f, 30, 0}));

// Frame hooks counted; the types below define them in the ways game types do.
class HookCounts : public engine::Behaviour {
public:
    // The counters sit in the common base so that the test can keep the three types in one table
    // of HookCounts pointers.
    int updates = 0;
    int fixedUpdates = 0;
};

// Defines no hook itself.
class Quiet : public engine::Cloneable<Quiet, HookCounts> {};

// Its hooks are private.
class PrivateHooks : public engine::Cloneable<PrivateHooks, HookCounts> {
private:
    // A virtual call is checked against the access of the class it is made through, so these
    // private overrides can still be reached from a base. Code that named PrivateHooks::Update
    // from outside would be refused by the compiler.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Derived from a type without hooks, and not cloneable as itself.
class FurtherDerived : public Quiet {
public:
    // Quiet passed its own type to Cloneable, so whatever is worked out from that template
    // argument knows nothing of the two overrides added here.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Three frames at the default settings bring three updates and three fixed steps. Both counters
// must reach 3 for the types with hooks and stay at 0 for Quiet.
TEST_F(HostLifecycleTest, FrameHooksReachEveryTypeThatDefinesThem) {
    auto& quiet = host.scene().CreateObject("Quiet").AddComponent<Quiet>();
    auto& hidden = host.scene().CreateObject("Private").AddComponent<PrivateHooks>();
    auto& further = host.scene().CreateObject("Further").AddComponent<FurtherDerived>();
    host.Step(3);
    const std::vector<std::pair<const HookCounts*, int>> cases = {
        {&quiet, 0}, {&hidden, 3}, {&further, 3}};
    for (const auto& [behaviour, calls] : cases) {
        EXPECT_EQ(behaviour->updates, calls) << behaviour->gameObject().name();
        EXPECT_EQ(behaviour->fixedUpdates, calls) << behaviour->gameObject().name();
    }
}

// Destroys its target during its Update.
class Destroyer : public engine::Cloneable<Destroyer> {
public:
    GameObject* target = nullptr;
    // Recorded inside the frame, right after Destroy returns, because the object has left the
    // scene by the time Step returns to the test.
    bool targetStillThere = false;

    void Update() override {
        if (target) {
            scene().Destroy(*target);
            const auto& objects = scene().objects();
            // Reading the target after Destroy relies on the scene keeping a marked object alive
            // until the frame ends. The search compares addresses to show that the scene's list
            // still holds it.
            targetStillThere = target->destroyed() &&
                               std::any_of(objects.begin(), objects.end(),
                                           [&](const auto& o) { return o.get() == target; });
            // Cleared so that the destroy is asked for once and no later Update touches an object
            // that is gone.
            target = nullptr;
        }
    }
};

TEST_F(HostLifecycleTest, DestroyDuringTheWalkTakesEffectAtTheEndOfTheFrame) {
    GameObject& a = host.scene().CreateObject("A");
    auto& destroyer = a.AddComponent<Destroyer>();
    // The order of creation matters: A is walked before B and C, so B is marked before its own
    // Update comes up.
    GameObject& b = MakeProbed("B");
    MakeProbed("C");
    // An extra frame gets Start out of the way, so the transcript below holds one ordinary frame.
    host.Step();
    Take();

    // Fixed steps run for the whole scene before the updates, so B still gets B:Fixed. A's Update
    // then marks B, the walk skips it and goes on to C, and B's Disable and Destroy close the
    // frame.
    destroyer.target = &b;
    host.Step();
    EXPECT_TRUE(destroyer.targetStillThere) << "the object lives on, marked, until the frame ends";
    EXPECT_EQ(Take(), (Transcript{"B:Fixed", "C:Fixed", "C:Update", "B:Disable", "B:Destroy"}))
        << "no Update after the destroy, and OnDestroy only after the walk";
    EXPECT_EQ(host.scene().Find("B", false), nullptr);
}

// Creates a probed object in its first Update.
class Spawner : public engine::Cloneable<Spawner> {
public:
    // Also serves as the switch for spawning: the first Update that finds it set creates the
    // object and clears it, so later updates do nothing.
    Transcript* transcript = nullptr;
    void Update() override {
        if (transcript) {
            scene().CreateObject("Spawned").AddComponent<Probe>(transcript);
            transcript = nullptr;
        }
    }
};

TEST_F(HostLifecycleTest, ObjectsCreatedDuringTheWalkJoinAtTheNextPass) {
    host.scene().CreateObject("S").AddComponent<Spawner>().transcript = &transcript;
    host.Step();
    // Create and Enable run within the frame that makes the object, but its Start and Update wait
    // for the next one, although the walk was still under way.
    EXPECT_EQ(Take(), (Transcript{"Spawned:Create", "Spawned:Enable"}));
    host.Step();
    EXPECT_EQ(Take(), (Transcript{"Spawned:Start", "Spawned:Fixed", "Spawned:Update"}));
}

// The parent is already marked when Late is created below it and when Moved is attached to it.
// Both must leave with it at the end of the same frame and still get their OnDestroy.
TEST_F(HostLifecycleTest, ChildrenMadeUnderADoomedParentGoWithIt) {
    GameObject& parent = host.scene().CreateObject("P");
    host.scene().Destroy(parent);
    MakeProbed("Late", &parent);
    // Moved starts without a parent and joins after the Destroy call, so what goes is decided by
    // the hierarchy at the end of the frame, not at the time of the call.
    GameObject& moved = MakeProbed("Moved");
    moved.transform().SetParent(&parent.transform());
    Take();
    host.Step();
    EXPECT_EQ(host.scene().Find("Late", false), nullptr);
    EXPECT_EQ(host.scene().Find("Moved", false), nullptr);
    const Transcript t = Take();
    EXPECT_NE(std::find(t.begin(), t.end(), "Late:Destroy"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Moved:Destroy"), t.end());
}

// Holds references into its own hierarchy and one outside it.
class Linker : public engine::Cloneable<Linker> {
public:
    // The pointers cover the kinds of reference that a copy must redirect: an object, a transform
    // and a component. `outside` is the counterexample that must come through unchanged.
    GameObject* arm = nullptr;
    engine::Transform* armTransform = nullptr;
    Linker* self = nullptr;
    GameObject* outside = nullptr;
    int value = 0;
    bool armWasInOwnHierarchyAtCreate = false;
    // No test assigns -1 to `value`, so -1 here means that OnCreate has not run.
    int valueAtCreate = -1;

    void OnCreate() override {
        // False when `arm` is null or lies in another hierarchy, as it would if a copy still
        // pointed at the template's arm when OnCreate ran.
        armWasInOwnHierarchyAtCreate = arm && arm->transform().IsChildOf(transform());
        valueAtCreate = value;
    }
    // Passes `outside` through Remap as well and leaves it to the map to decide what changes. A
    // new reference member needs its own line here, or copies would not have it redirected.
    void RemapReferences(const engine::CloneMap& map) override {
        engine::Remap(arm, map);
        engine::Remap(armTransform, map);
        engine::Remap(self, map);
        engine::Remap(outside, map);
    }
};

TEST_F(HostLifecycleTest, InstantiateCopiesDeeplyAndRemapsReferences) {
    GameObject& outside = host.scene().CreateObject("World");
    GameObject& prefab = host.scene().CreateTemplate("Thing");
    GameObject& arm = prefab.CreateChild("Arm");
    arm.transform().SetLocalPosition({1.f, 2.f, 3.f});
    arm.SetActive(false);
    auto& link = prefab.AddComponent<Linker>();
    link.arm = &arm;
    link.armTransform = &arm.transform();
    link.self = &link;
    link.outside = &outside;
    link.value = 7;
    EXPECT_EQ(link.valueAtCreate, -1) << "templates never run hooks";

    // The copy comes from a template with a moved and switched-off arm, so the checks below cover
    // child state as well as the links. OnCreate must run after both copying and remapping, since
    // it sees the value 7 and the copy's own arm.
    GameObject& copy = host.scene().Instantiate(prefab);
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedArm = copy.FindChild("Arm");
    ASSERT_NE(copiedArm, nullptr);
    EXPECT_NE(copiedArm, &arm);
    EXPECT_EQ(copied->arm, copiedArm);
    EXPECT_EQ(copied->armTransform, &copiedArm->transform());
    EXPECT_EQ(copied->self, copied);
    EXPECT_EQ(copied->outside, &outside);
    EXPECT_TRUE(copied->armWasInOwnHierarchyAtCreate) << "OnCreate sees remapped references";
    EXPECT_EQ(copied->valueAtCreate, 7);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(copiedArm->activeSelf());
    EXPECT_FALSE(copy.isTemplate());

    // Moving the template's arm after the copy was made shows that the two share no transform: the
    // copy stays at (1, 2, 3).
    arm.transform().SetLocalPosition({9.f, 9.f, 9.f});
    EXPECT_EQ(copiedArm->transform().localPosition(), Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(link.arm, &arm) << "the template keeps its own references";
}

// Without a build, OnCreate runs inside AddComponent, before the assignment on the next line, and
// sees the initial 0. With a build open it waits for the closing brace and sees 42.
TEST_F(HostLifecycleTest, OnCreateSeesFieldsSetInsideABuildOnly) {
    struct Case {
        bool insideBuild;
        int expectedValueAtCreate;
    };
    for (const Case c : {Case{true, 42}, Case{false, 0}}) {
        Linker* linker = nullptr;
        {
            // The optional lets one block serve both cases: if a build was opened, it closes at
            // the end of the block, before the value is checked.
            std::optional<engine::SceneBuild> build;
            if (c.insideBuild) {
                build.emplace(host.scene());
            }
            linker = &host.scene().CreateObject("L").AddComponent<Linker>();
            linker->value = 42;
        }
        EXPECT_EQ(linker->valueAtCreate, c.expectedValueAtCreate) << "inside=" << c.insideBuild;
    }
}

// Compares axis by axis so that a failure names the axis, with a tolerance for float rounding in
// rotated and scaled positions.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
    }
}

// Shortest way between two angles in degrees, from 0 to 180. For 359.5 and 0.5 the difference is
// 359 and the result 360 - 359 = 1; for 450 and 90 the fmod turns 360 into 0.
float AngleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

TEST_F(HostLifecycleTest, WorldPoseFollowsParentRotationAndScale) {
    GameObject& parent = host.scene().CreateObject("P");
    parent.transform().SetLocalPosition({10.f, 0.f, 0.f});
    parent.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    parent.transform().SetLocalScale({2.f, 2.f, 2.f});
    GameObject& child = host.scene().CreateObject("C", &parent);
    child.transform().SetLocalPosition({1.f, 0.f, 0.f});
    child.transform().SetLocalEulerAngles({0.f, 0.f, 30.f});

    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
    // the parent's (10, 0, 0). The rotations add up to 90 + 30 = 120.
    ExpectNear(child.transform().position(), {10.f, 2.f, 0.f});
    EXPECT_LT(AngleGap(child.transform().eulerAngles().z, 120.f), 1e-3f);
    ExpectNear(child.transform().lossyScale(), {2.f, 2.f, 2.f});

    // The same path backwards: less the parent's position the target is (0, -4, 0), turned back by
    // 90 degrees it is (-4, 0, 0), and divided by the scale 2 it is (-2, 0, 0).
    child.transform().SetPosition({10.f, -4.f, 0.f});
    ExpectNear(child.transform().localPosition(), {-2.f, 0.f, 0.f});
    ExpectNear(child.transform().position(), {10.f, -4.f, 0.f});
}

TEST_F(HostLifecycleTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    GameObject& parent = host.scene().CreateObject("P");
    parent.transform().SetLocalPosition({3.f, 4.f, 0.f});
    parent.transform().SetLocalEulerAngles({0.f, 0.f, -45.f});
    parent.transform().SetLocalScale({2.f, 4.f, 1.f});

    GameObject& kept = host.scene().CreateObject("Kept");
    kept.transform().SetLocalPosition({5.f, 5.f, 1.f});
    kept.transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    // With true the world pose stays and the local values are worked out anew: a world angle of 30
    // under a parent at -45 needs a local angle of 30 + 45 = 75.
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), {5.f, 5.f, 1.f});
    EXPECT_LT(AngleGap(kept.transform().eulerAngles().z, 30.f), 1e-3f);
    EXPECT_LT(AngleGap(kept.transform().localEulerAngles().z, 75.f), 1e-3f);
    ExpectNear(kept.transform().lossyScale(), {1.f, 1.f, 1.f});

    GameObject& local = host.scene().CreateObject("Local");
    local.transform().SetLocalPosition({1.f, 0.f, 0.f});
    // With false the local values stay as they are, and the world position becomes whatever the
    // parent makes of them.
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().localPosition(), {1.f, 0.f, 0.f});
    ExpectNear(local.transform().position(), parent.transform().TransformPoint({1.f, 0.f, 0.f}));

    // `kept` is already a child of `parent`, so this would close a loop. The call leaves `parent`
    // without a parent.
    parent.transform().SetParent(&kept.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr) << "a cycle is refused";
}

TEST(EulerDegreesTest, ZRotationsRoundTrip) {
    // The list goes beyond one turn on both sides: -90 must come back as 270 and 450 as 90.
    // AngleGap forgives a result on the other side of the 0/360 seam, while the two range checks
    // still hold z to 0 up to but not including 360.
    for (const float z : {0.f, 30.f, 90.f, 179.f, 180.f, 270.f, 359.5f, -90.f, 450.f}) {
        const Vec3 back = engine::ToEulerDegrees(engine::EulerDegrees({0.f, 0.f, z}));
        EXPECT_LT(AngleGap(back.z, engine::WrapDegrees(z)), 1e-3f) << z;
        EXPECT_LT(AngleGap(back.x, 0.f), 1e-3f) << z;
        EXPECT_LT(AngleGap(back.y, 0.f), 1e-3f) << z;
        EXPECT_GE(back.z, 0.f);
        EXPECT_LT(back.z, 360.f);
    }
}

// Game time stands still while anyone holds it, whichever order the holders let go in, and
// comes back at the scale it had; a holder holding twice still lets go once.
TEST_F(HostLifecycleTest, GameTimeStandsStillUntilTheLastHolderLetsGo) {
    // The two integers just provide two distinct addresses to hold by.
    const int first = 1;
    const int second = 2;
    for (const bool firstLetsGoFirst : {true, false}) {
        // A scale other than 1 shows that the last release brings back the former value and does
        // not simply set 1.
        host.time().timeScale = 0.5f;
        host.HoldGameTime(&first);
        host.HoldGameTime(&second);
        // The second hold by the same holder must not call for a second release, which the order
        // of releases below puts to the test.
        host.HoldGameTime(&first);
        EXPECT_EQ(host.time().timeScale, 0.f);
        host.ReleaseGameTime(firstLetsGoFirst ? &first : &second);
        EXPECT_TRUE(host.gameTimeHeld());
        EXPECT_EQ(host.time().timeScale, 0.f);
        host.ReleaseGameTime(firstLetsGoFirst ? &second : &first);
        EXPECT_FALSE(host.gameTimeHeld());
        EXPECT_EQ(host.time().timeScale, 0.5f);
        host.ReleaseGameTime(&first);
        EXPECT_EQ(host.time().timeScale, 0.5f) << "a holder that let go lets go of nothing more";
    }
}

}  // namespace

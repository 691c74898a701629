/*
 * Checks the life of a ZSingleton service: found in the scene or created on first access, reused
 * afterwards, and refused once its instance has been destroyed. The tests place or destroy
 * ZProbeMgr objects, call Instance() and compare the pointer, the object count and the exact log
 * lines. The singleton state outlasts a single object, so a new Host is what starts a fresh run.
 */
#include "app/ZSingleton.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ZProbeMgr : public engine::Cloneable<ZProbeMgr, ZSingleton<ZProbeMgr>> {
public:
    // The counter shows that the creation hook ran once, however often the instance is requested.
    void OnCreate() override { ++created; }
    int created = 0;
};

// Asks for itself while it is being created.
class ZEagerMgr : public engine::Cloneable<ZEagerMgr, ZSingleton<ZEagerMgr>> {
public:
    void OnCreate() override { self = Instance(); }
    ZEagerMgr* self = nullptr;
};

namespace nested {
class ZQualifiedMgr {};
}  // namespace nested

// Counts log lines that contain the fragment, so a test can tell one report from two, or prove
// that none was written.
int CountLines(const std::string& fragment) {
    const auto lines = engine::LogCapture::Instance().Peek();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

class ZSingletonTest : public ::testing::Test {
protected:
    ZSingletonTest() { engine::LogCapture::Instance().Clear(); }

    ZProbeMgr& Place(const std::string& name, bool active = true) {
        engine::GameObject& object = host.scene().CreateObject(name);
        // The active state is set before the component is added, so a probe placed inactive is
        // never attached to an active object.
        object.SetActive(active);
        return object.AddComponent<ZProbeMgr>();
    }

    engine::Host host;
};

constexpr const char* kCreatedLine =
    "[Singleton] An instance of ZProbeMgr is needed in the scene, so '(singleton) ZProbeMgr' "
    "was created";
constexpr const char* kDuplicateLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the scene might fix it.";
constexpr const char* kQuitLine =
    "[Singleton] Instance 'ZProbeMgr' already destroyed on application quit. Won't create again "
    "- returning null.";

TEST(TypeNameTest, IsThePlainClassName) {
    // The name must be known at compile time, and without its namespace.
    static_assert(TypeName<ZProbeMgr>() == "ZProbeMgr");
    static_assert(TypeName<nested::ZQualifiedMgr>() == "ZQualifiedMgr");
}

TEST_F(ZSingletonTest, FirstAccessCreatesOneKeptObjectAndLaterAccessesReuseIt) {
    const size_t before = host.scene().objectCount();
    ZProbeMgr* first = ZProbeMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "(singleton) ZProbeMgr");
    EXPECT_TRUE(first->gameObject().keepOnLoad());
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(CountLines(kCreatedLine), 1);

    const auto linesAfterFirst = engine::LogCapture::Instance().Peek().size();
    EXPECT_EQ(ZProbeMgr::Instance(), first);
    EXPECT_EQ(ZProbeMgr::Instance(), first);
    // Later accesses must be silent, not merely return the same pointer.
    EXPECT_EQ(engine::LogCapture::Instance().Peek().size(), linesAfterFirst);
    EXPECT_EQ(host.scene().objectCount(), before + 1);
}

TEST_F(ZSingletonTest, FindsTheOneAlreadyPlacedEvenWhenInactive) {
    ZProbeMgr& placed = Place("Audio", false);
    EXPECT_EQ(ZProbeMgr::Instance(), &placed);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "[Singleton] Using instance already created: Audio"));
    EXPECT_EQ(CountLines("is needed in the scene"), 0);
}

TEST_F(ZSingletonTest, TwoPlacedReportTheErrorAndHandOutOne) {
    ZProbeMgr& a = Place("AudioA");
    ZProbeMgr& b = Place("AudioB");
    ZProbeMgr* found = ZProbeMgr::Instance();
    // Which of the two is chosen is left open, so the test accepts either.
    EXPECT_TRUE(found == &a || found == &b);
    EXPECT_EQ(CountLines(kDuplicateLine), 1);
    EXPECT_EQ(CountLines("is needed in the scene"), 0);
}

TEST_F(ZSingletonTest, AfterTheInstanceIsDestroyedItIsNeverCreatedAgain) {
    ZProbeMgr* first = ZProbeMgr::Instance();
    host.scene().Destroy(first->gameObject());
    host.Step();
    const size_t objects = host.scene().objectCount();

    EXPECT_EQ(ZProbeMgr::Instance(), nullptr);
    EXPECT_EQ(ZProbeMgr::Instance(), nullptr);
    // The refusal is logged on both calls, and neither adds an object to the scene.
    EXPECT_EQ(CountLines(kQuitLine), 2);
    EXPECT_EQ(host.scene().objectCount(), objects);
}

TEST_F(ZSingletonTest, DestroyingAnotherCopyLeavesTheInstanceInService) {
    ZProbeMgr& kept = Place("AudioA");
    ZProbeMgr& extra = Place("AudioB");
    ZProbeMgr* found = ZProbeMgr::Instance();
    // As the choice between two is not fixed, the one to destroy is picked by comparing with the
    // instance found.
    ZProbeMgr& other = found == &kept ? extra : kept;
    host.scene().Destroy(other.gameObject());
    host.Step();
    EXPECT_EQ(ZProbeMgr::Instance(), found);
    EXPECT_EQ(CountLines(kQuitLine), 0);
}

TEST_F(ZSingletonTest, EveryRunStartsWithoutAnInstance) {
    ZProbeMgr* first = ZProbeMgr::Instance();
    host.scene().Destroy(first->gameObject());
    host.Step();
    ASSERT_EQ(ZProbeMgr::Instance(), nullptr);

    // A second host begins a new run and lifts the refusal, even while the first host still
    // exists. The new instance must belong to the new scene.
    engine::Host nextRun;
    ZProbeMgr* fresh = ZProbeMgr::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&fresh->gameObject().scene(), &nextRun.scene());
}

TEST_F(ZSingletonTest, ACreatedServiceMayAskForItselfWhileBeingCreated) {
    ZEagerMgr* created = ZEagerMgr::Instance();
    ASSERT_NE(created, nullptr);
    // The instance has to be known before OnCreate runs; otherwise the inner call could not return
    // the object under construction.
    EXPECT_EQ(created->self, created);
}

}  // namespace

/*
 * Tests a pool that makes copies of a template under a name and hands them out in turn. The
 * fixture supplies a "Pole" template and a container object; tests register copies, spawn or
 * reparent them, and inspect the list kept for the name. The list of copies and the position of
 * the next one to hand out are the state that matters, and several tests check that a call leaves
 * that position alone or moves it on.
 */
#include "app/ZObjectMgr.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using engine::GameObject;
using engine::Vec3;

class ZObjectMgrTest : public ::testing::Test {
protected:
    ZObjectMgrTest() {
        // The captured log is shared between tests, so lines left by an earlier one are dropped
        // before any are counted.
        engine::LogCapture::Instance().Clear();
        // Template and container both sit away from the origin, so a copy found at the world
        // origin was put there and did not just inherit a position.
        host.resources().CreateTemplate("Prefabs/Pole").transform().SetLocalPosition({7, 7, 7});
        container.transform().SetPosition({5, 0, 0});
    }

    // Lists the copies in pool order, which is also the order in which they are handed out.
    std::vector<std::string> Names(const std::string& name) {
        std::vector<std::string> names;
        for (const GameObject* copy : pool.CreateContainer(name)) {
            names.push_back(copy->name());
        }
        return names;
    }

    // The order of these members matters: the host has to exist before the pool is fetched and the
    // container is created in its scene.
    engine::Host host;
    ZObjectMgr& pool = *ZObjectMgr::Instance();
    GameObject& container = host.scene().CreateObject("PoleContainer");
};

TEST_F(ZObjectMgrTest, RegistrationMakesInactiveNumberedCopiesAtTheWorldOrigin) {
    pool.AddNewObject("Pole", 3, &container);
    const auto& copies = pool.CreateContainer("Pole");
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(Names("Pole"), (std::vector<std::string>{"Pole0", "Pole1", "Pole2"}));
    for (const GameObject* copy : copies) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &container.transform());
        // The world position is checked, not the local one: the parent stands at x = 5, so the
        // copy has to be offset against it.
        EXPECT_EQ(copy->transform().position(), Vec3(0.f));
    }
    // One log line is written per copy, hence three and not one per registration.
    const auto lines = engine::LogCapture::Instance().Peek();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Create Prefab : Pole"), 3);
}

TEST_F(ZObjectMgrTest, HandsCopiesOutInStrictRotation) {
    pool.AddNewObject("Pole", 3, &container);
    const auto copies = pool.CreateContainer("Pole");
    std::vector<GameObject*> handed;
    // Four requests for three copies: the last, with i = 3, wraps round to the first copy and
    // moves it to (3, 2, 0). That copy is still active, so the rotation takes copies in use as
    // well.
    for (int i = 0; i < 4; ++i) {
        handed.push_back(pool.Spawn2D("Pole", {float(i), 2.f}));
    }
    EXPECT_EQ(handed, (std::vector<GameObject*>{copies[0], copies[1], copies[2], copies[0]}));
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_EQ(copies[0]->transform().localPosition(), Vec3(3.f, 2.f, 0.f));

    // Spawn2D and Spawn3D share one position in the rotation, so the fifth request gets the second
    // copy.
    EXPECT_EQ(pool.Spawn3D("Pole", {1.f, 2.f, 3.f}), copies[1]);
    EXPECT_EQ(copies[1]->transform().localPosition(), Vec3(1.f, 2.f, 3.f));
}

TEST_F(ZObjectMgrTest, ResetAllDeactivatesEveryCopyAndKeepsTheCursor) {
    pool.AddNewObject("Pole", 3, &container);
    const auto copies = pool.CreateContainer("Pole");
    pool.Spawn2D("Pole", {1, 1});
    pool.Spawn2D("Pole", {2, 2});

    pool.ResetAll();

    for (const GameObject* copy : copies) {
        EXPECT_FALSE(copy->activeSelf());
    }
    EXPECT_EQ(copies[1]->transform().localPosition(), Vec3(2.f, 2.f, 0.f));
    // Two copies went out before the reset, so the third is next; a rotation started afresh would
    // give the first. The reset also leaves the copies where they were placed.
    EXPECT_EQ(pool.Spawn2D("Pole", {0, 0}), copies[2]);
}

TEST_F(ZObjectMgrTest, RegisteringANameAgainAppendsANewlyNumberedBatch) {
    pool.AddNewObject("Pole", 2, &container);
    const GameObject* first = pool.Spawn2D("Pole", {0, 0});
    // Numbering starts at 0 again for the second batch, so names such as "Pole0" occur twice in
    // the list and do not identify a copy. The parent is given by name this time.
    pool.AddNewObject("Pole", 3, "PoleContainer");

    EXPECT_EQ(Names("Pole"),
              (std::vector<std::string>{"Pole0", "Pole1", "Pole0", "Pole1", "Pole2"}));
    EXPECT_EQ(pool.CreateContainer("Pole")[2]->transform().parent(), &container.transform());
    EXPECT_NE(pool.Spawn2D("Pole", {0, 0}), first);  // the cursor went on
}

TEST_F(ZObjectMgrTest, ReservingMakesOnlyTheCopiesANameLacks) {
    struct Case {
        unsigned held;
        unsigned reserved;
        size_t after;
    };
    // With 2 held and 3 reserved, one copy is added. With 3 held and 2 reserved, nothing is added
    // or removed, and reserving none for a name without copies leaves it empty.
    for (const Case& c : {Case{0, 3, 3}, Case{2, 3, 3}, Case{3, 2, 3}, Case{0, 0, 0}}) {
        // Clears what the previous case left, so the held count is exact.
        pool.DestroyAll();
        if (c.held > 0) {
            pool.AddNewObject("Pole", c.held, &container);
        }
        pool.Reserve("Pole", c.reserved, &container);
        const auto& copies = pool.objectContainer["Pole"];
        EXPECT_EQ(copies.size(), c.after) << c.held << " held, " << c.reserved << " reserved";
        EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [&](const GameObject* copy) {
            return !copy->activeSelf() && copy->transform().parent() == &container.transform();
        }));
    }
}

TEST_F(ZObjectMgrTest, TemplatesAreLoadedFromTheGivenFolderUnderPrefabs) {
    host.resources().CreateTemplate("Prefabs/Items/Coin");
    // The folder goes between "Prefabs/" and the name, so its closing slash is part of the
    // argument. With an empty parent name and a null parent, the copy has no parent.
    pool.AddNewObject("Coin", "Items/", 1, "", nullptr);
    EXPECT_EQ(Names("Coin"), std::vector<std::string>{"Coin0"});
    EXPECT_EQ(pool.CreateContainer("Coin")[0]->transform().parent(), nullptr);
}

TEST_F(ZObjectMgrTest, RegistrationByTemplateObjectUsesItsNameAndTheParentName) {
    const GameObject& prefab = *host.resources().Template("Prefabs/Pole");
    // The pool name comes from the template object, so the copies are found under "Pole" without
    // naming it here.
    pool.AddNewObject(prefab, 2, "PoleContainer");
    EXPECT_EQ(Names("Pole"), (std::vector<std::string>{"Pole0", "Pole1"}));
    EXPECT_EQ(pool.CreateContainer("Pole")[0]->transform().parent(), &container.transform());
}

TEST_F(ZObjectMgrTest, AMissingTemplateLogsItsNameAndLeavesAnEmptyList) {
    // A template object that is not among the resources.
    const GameObject& ghost = host.scene().CreateTemplate("Ghost");
    struct Case {
        std::function<void()> registration;
        std::string error;
    };
    // The two ways of registering report the failure with different texts, and each is compared as
    // a whole line.
    const std::vector<Case> cases = {
        {[&] { pool.AddNewObject("Ghost", 2, nullptr); },
         " ObjectMgr : Error Instantiating Prefab, please put your prefab to Resources/Prefabs "
         "folder, Name : Ghost"},
        {[&] { pool.AddNewObject(ghost, 2, ""); },
         " ObjectMgr : Error Instantiating Prefab, pls fix your prefab object > Name : Ghost"},
    };
    for (const Case& c : cases) {
        pool.DestroyAll();
        engine::LogCapture::Instance().Clear();
        // Counted before the call, so the comparison below shows that a failed registration leaves
        // no objects in the scene.
        const size_t objects = host.scene().objectCount();
        c.registration();
        const auto lines = engine::LogCapture::Instance().Peek();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.error), lines.end()) << c.error;
        // The name stays registered although it has no copies, so later requests meet an empty
        // list and not an unknown name.
        EXPECT_TRUE(pool.objectContainer.contains("Ghost"));
        EXPECT_TRUE(pool.CreateContainer("Ghost").empty());
        EXPECT_EQ(host.scene().objectCount(), objects);
    }
}

TEST_F(ZObjectMgrTest, HandingOutANameWithoutCopiesWarnsAndGivesNothing) {
    pool.AddNewObject("Ghost", 2, nullptr);  // no template: registered, but empty
    // Covers all four ways to ask for a copy, since each must warn and return null by itself.
    const std::vector<std::function<GameObject*(const char*)>> handOuts = {
        [&](const char* n) {
            return pool.Spawn2D(n, {0, 0});
        },
        [&](const char* n) {
            return pool.Spawn3D(n, {0, 0, 0});
        },
        [&](const char* n) { return pool.ChangeParent(n, &container, true); },
        [&](const char* n) { return pool.ChangeParent(n, "PoleContainer", true); },
    };
    // One name was never registered, the other is registered with an empty list; both must end in
    // the same warning.
    for (const char* name : {"Unknown", "Ghost"}) {
        for (const auto& handOut : handOuts) {
            engine::LogCapture::Instance().Clear();
            EXPECT_EQ(handOut(name), nullptr);
            EXPECT_TRUE(engine::LogCapture::Instance().Contains(
                std::string("Prefab Missing , Please add object to list via AddObject, Name : ") +
                name));
        }
    }
}

TEST_F(ZObjectMgrTest, ChangeParentMovesAndActivatesOnlyWhenEnabled) {
    GameObject& other = host.scene().CreateObject("Other");
    pool.AddNewObject("Pole", 2, &container);
    const auto copies = pool.CreateContainer("Pole");
    // Inside the container at (5, 0, 0) this is the world position (9, 4, 4), which the move to
    // the other parent must preserve.
    copies[0]->transform().SetLocalPosition({4, 4, 4});

    EXPECT_EQ(pool.ChangeParent("Pole", &other, false), copies[0]);
    EXPECT_EQ(copies[0]->transform().parent(), &other.transform());
    // With false the copy is moved but stays inactive. It still counts as handed out, because the
    // next call returns the second copy.
    EXPECT_FALSE(copies[0]->activeSelf());
    EXPECT_EQ(copies[0]->transform().position(), Vec3(9.f, 4.f, 4.f));  // world pose kept

    EXPECT_EQ(pool.ChangeParent("Pole", "Other", true), copies[1]);
    EXPECT_EQ(copies[1]->transform().parent(), &other.transform());
    EXPECT_TRUE(copies[1]->activeSelf());
    EXPECT_EQ(copies[1]->transform().localPosition(), Vec3(0.f));
}

TEST_F(ZObjectMgrTest, DestroyAllDestroysEveryCopyAndForgetsTheNames) {
    pool.AddNewObject("Pole", 3, &container);
    const size_t objects = host.scene().objectCount();
    pool.DestroyAll();
    // The copies are counted after a step, by which time the destroyed ones have left the scene.
    host.Step();
    EXPECT_EQ(host.scene().objectCount(), objects - 3);
    EXPECT_TRUE(pool.objectContainer.empty());
    EXPECT_TRUE(pool.objectCountContainer.empty());
    // With the names forgotten, the pool treats "Pole" like one that was never registered.
    EXPECT_EQ(pool.Spawn2D("Pole", {0, 0}), nullptr);
}

}  // namespace

/*
 * Checks the scenery pieces that move or rearrange themselves around a run: street blocks that
 * place their children anew, a backdrop layer that scrolls, and lava that rises. Each test builds
 * one piece on a plain object in the fixture's scene, fills its public fields by hand, drives it
 * through its own methods or by switching it on, and reads the outcome back from transforms and
 * flags.
 */
#include "FlightFixture.h"

#include "engine/render/BoxRenderer.h"
#include "flight/CameraLavaMode.h"
#include "flight/Parallex.h"
#include "flight/StageBlock_FPS.h"
#include "flight/StageBlock_Generic.h"
#include "flight/StageBlock_Level.h"
#include "modes/KVGamesceneExtremeMode.h"

namespace flight_test {
namespace {

using SceneryTest = FlightFixture;

TEST_F(SceneryTest, StreetBlockSwaysAroundTheRestingDepthOfItsFirstRefresh) {
    // Made whole before it first shows, as the pool's copies are.
    engine::GameObject& root = host.scene().CreateObject("block");
    root.SetActive(false);
    auto& block = root.AddComponent<StageBlock_FPS>();
    engine::GameObject& bush = root.CreateChild("bush");
    bush.transform().SetLocalPosition({0.f, 0.f, 20.f});
    // The pair starts with 0, not with the bush's depth of 20, so NormalZpos() can report 20 later
    // only if the refresh took it from the bush itself.
    block.m_adjustableObjects.push_back({0.f, &bush.transform()});
    root.SetActive(true);
    // Repeated refreshes expose drift: if each one swayed from the last position instead of from
    // the stored 20, z could wander out of 10.7 to 30.9.
    for (int refresh = 0; refresh < 20; ++refresh) {
        block.RefreshStageBlock();
        const float z = bush.transform().localPosition().z;
        EXPECT_GE(z, 20.f - 9.3f);
        EXPECT_LE(z, 20.f + 10.9f);
        EXPECT_FLOAT_EQ(block.m_adjustableObjects[0].NormalZpos(), 20.f);
    }
}

TEST_F(SceneryTest, BlockWithoutAHousePlacesItsBushesAndTrash) {
    engine::GameObject& root = host.scene().CreateObject("block");
    auto& block = root.AddComponent<StageBlock_Generic>();
    for (int i = 0; i < 3; ++i) {
        block.m_BlockObjects[size_t(i)] =
            &root.CreateChild("piece" + std::to_string(i)).transform();
    }
    host.Step();
    block.RefreshStageBlock();
    // The x of a piece follows from its place in m_BlockObjects, so the order of that list
    // matters; z alone is allowed a range.
    const float xs[] = {38.2f, -32.2f, 19.2f};
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 at = block.m_BlockObjects[size_t(i)]->localPosition();
        EXPECT_FLOAT_EQ(at.x, xs[i]);
        EXPECT_FLOAT_EQ(at.y, -42.f);
        EXPECT_TRUE(at.z >= -92.f && at.z <= -30.f) << at.z;
    }
}

TEST_F(SceneryTest, LevelBlockShowsOnePersonEachTime) {
    engine::GameObject& root = host.scene().CreateObject("block");
    root.SetActive(false);
    auto& block = root.AddComponent<StageBlock_Level>();
    for (int i = 0; i < 4; ++i) {
        block.m_PersonObjects.push_back(&root.CreateChild("person" + std::to_string(i)));
    }
    host.Step();
    // Each switch-on has to hide the person of the time before, or the count would climb past 1 as
    // the block is reused.
    for (int reuse = 0; reuse < 5; ++reuse) {
        root.SetActive(true);
        int shown = 0;
        for (const engine::GameObject* person : block.m_PersonObjects) {
            shown += person->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        root.SetActive(false);
    }
}

TEST_F(SceneryTest, BackdropLayerScrollsFromItsStartAndResetsTiltedByMode) {
    engine::GameObject& object = host.scene().CreateObject("layer");
    object.transform().SetLocalPosition({5.f, 1.f, 0.f});
    auto& layer = object.AddComponent<Parallex>();
    layer.SetFlightRules(kClassic);
    layer.parallaxSpeed = {6.f, 0.f, 0.f};
    host.Step();
    layer.StartParallax();
    StepSeconds(1.f);
    // The layer moves against its speed: 5 - 6 x 1 s = -1. The tolerance equals 0.025 s of travel.
    EXPECT_NEAR(object.transform().localPosition().x, -1.f, 0.15f);
    layer.StopParallax();
    const float stopped = object.transform().localPosition().x;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, stopped);
    layer.Reset();
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 5.f);
    // WrapDegrees brings the negative tilt into one turn, so -6 degrees reads as 354.
    EXPECT_NEAR(engine::WrapDegrees(object.transform().localEulerAngles().y), 354.f, 1e-3f);
    layer.SetFlightRules(KVGamesceneExtremeMode::kRules.flight);
    layer.Reset();
    EXPECT_NEAR(engine::WrapDegrees(object.transform().localEulerAngles().x), 360.f - 6.65f, 1e-3f);
}

TEST_F(SceneryTest, LavaSpeedsUpEveryFifthLevelButNotAtTheFirst) {
    engine::GameObject& object = host.scene().CreateObject("lavaCamera");
    auto& lava = object.AddComponent<CameraLavaMode>();
    lava.m_floorObject = &host.scene().CreateObject("lava");
    host.Step();
    lava.Reset();
    lava.StartLava(0);
    EXPECT_EQ(lava.INIT_LAVA_SPEED, 3);
    lava.StartLava(10);
    EXPECT_EQ(lava.INIT_LAVA_SPEED, 4);
    // 7 is no multiple of five, so the speed keeps the 4 of the call before and does not fall back
    // to 3.
    lava.StartLava(7);
    EXPECT_EQ(lava.INIT_LAVA_SPEED, 4);
    StepSeconds(1.f);
    // A start at -46 plus one second at speed 4 gives -42.
    EXPECT_NEAR(lava.m_floorObject->transform().localPosition().y, -46.f + 4.f, 0.1f);
    EXPECT_NEAR(object.transform().localPosition().y, 1.f, 0.05f);
}

}  // namespace
}  // namespace flight_test

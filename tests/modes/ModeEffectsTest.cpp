/*
 * Tests two effects that run without a play scene: a cloud layer that drifts and loops, and a
 * firework that bursts and goes back to its pool. Each test builds its objects by hand on a bare
 * host, then switches them on and steps frames, because both effects do their work in response to
 * activation and passing time.
 */
#include "app/ZObjectMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "modes/LevelFireworkParticle.h"
#include "modes/fpsCloudsScript.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vec3;

class ModeEffectsTest : public ::testing::Test {
protected:
    engine::Host host;
    engine::Scene& scene = host.scene();
};

// The layer's local z runs along the flight (world +x), as the perspective mode turns it.
fpsCloudsScript& MakeClouds(engine::Scene& scene, const Vec3& rest) {
    // A yaw of 90 degrees on the parent turns the layer's local z into world x, so the tests can
    // check the same drift on either axis.
    GameObject& parent = scene.CreateObject("mode");
    parent.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    GameObject& layer = parent.CreateChild("clouds");
    layer.transform().SetLocalPosition(rest);
    return layer.AddComponent<fpsCloudsScript>();
}

TEST_F(ModeEffectsTest, CloudLayerHidesUntilShownThenCarriesOneSecondSheet) {
    fpsCloudsScript& clouds = MakeClouds(scene, {0.f, 40.f, -200.f});
    GameObject& layer = clouds.gameObject();
    EXPECT_FALSE(layer.activeSelf());

    // Showing the layer a second time must not add another sheet, hence the count of one child
    // below.
    for (int shown = 0; shown < 2; ++shown) {
        layer.SetActive(true);
        host.Step();
        layer.SetActive(false);
        host.Step();
    }
    ASSERT_EQ(layer.transform().childCount(), 1);
    GameObject& sheet = layer.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(sheet.activeSelf());
    EXPECT_EQ(sheet.transform().localPosition(), fpsCloudsScript::kSecondSheetOffset);
    // The sheet carries the same script as the layer, and it has to be off so that the layer alone
    // moves the pair.
    EXPECT_FALSE(sheet.GetComponent<fpsCloudsScript>()->isActiveAndEnabled());
    EXPECT_EQ(clouds.m_NormalPos, Vec3(0.f, 40.f, -200.f));
}

TEST_F(ModeEffectsTest, MovingCloudsDriftAgainstTheFlightAndSnapBackPastTheLoopPoint) {
    fpsCloudsScript& clouds = MakeClouds(scene, {0.f, 40.f, -250.f});
    clouds.m_MoveSpeed = 30.f;
    clouds.gameObject().SetActive(true);
    host.Step();
    const float startX = clouds.transform().position().x;

    host.Step(10);
    EXPECT_FLOAT_EQ(clouds.transform().position().x, startX) << "still until it moves";

    clouds.SetIsMoving(true);
    host.Step();
    // At 30 units a second one frame of a sixtieth moves the layer by 0.5.
    EXPECT_NEAR(clouds.transform().position().x, startX - 0.5f, 1e-3f);
    EXPECT_NEAR(clouds.transform().localPosition().z, -250.5f, 1e-3f);
    // Past -251 in local z: back to the resting place in the same frame.
    host.Step(2);
    // The first of the two frames brings -250.5 to -251, which is not yet past the point; the
    // second would give -251.5 and snaps back instead.
    EXPECT_NEAR(clouds.transform().localPosition().z, -250.f, 1e-3f);
}

TEST_F(ModeEffectsTest, FireworkBurstsInAChosenColourAndReturnsToThePoolByItself) {
    GameObject& prefab = host.resources().CreateTemplate("Prefabs/Firework");
    auto& emitter = prefab.AddComponent<engine::ParticleSystem>();
    emitter.startLifetime = 0.5f;
    auto& firework = prefab.AddComponent<LevelFireworkParticle>();
    firework.m_ParticleSystem = &emitter;
    firework.m_ColorChoices = {{1.f, 0.2f, 0.2f, 1.f}};
    firework.m_burstCount = 12;
    prefab.SetActive(false);
    ZObjectMgr& pool = *ZObjectMgr::Instance();
    pool.AddNewObject("Firework", 1, nullptr);

    // The second launch shows that a firework which has been returned can burst again with the
    // full count.
    for (int launch = 0; launch < 2; ++launch) {
        GameObject* copy = pool.Spawn2D("Firework", {10.f, 20.f});
        ASSERT_NE(copy, nullptr);
        auto* sparks = copy->GetComponent<engine::ParticleSystem>();
        host.Step();
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(sparks->particleCount(), 12);
        // There is a single colour to choose from, so red and green are known, while alpha may
        // fall anywhere from kSoftAlpha to 1.
        const engine::Color c = sparks->startColor;
        EXPECT_FLOAT_EQ(c.r, 1.f);
        EXPECT_FLOAT_EQ(c.g, 0.2f);
        EXPECT_GE(c.a, LevelFireworkParticle::kSoftAlpha);
        EXPECT_LE(c.a, 1.f);
        // Forty frames are about 0.67 seconds, longer than the sparks' lifetime of 0.5, so the
        // copy must have switched itself off.
        host.Step(40);
        EXPECT_FALSE(copy->activeSelf()) << "launch " << launch;
    }
}

}  // namespace

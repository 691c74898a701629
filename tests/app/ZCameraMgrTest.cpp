/*
 * Checks a camera shake from request to rest. SetUp puts the camera in a known pose and steps once
 * so that the component is active; DoShake then displaces it for one frame, and the frame after
 * that has to bring back the earlier pose exactly.
 */
#include "app/ZCameraMgr.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

class ZCameraMgrTest : public ::testing::Test {
protected:
    engine::Host host;
    engine::GameObject& camera = host.scene().CreateObject("Main Camera");
    ZCameraMgr& shaker = camera.AddComponent<ZCameraMgr>();
    const engine::Vec3 restPos{1.5f, -2.f, -10.f};
    const engine::Quat restRot = engine::EulerDegrees({0.f, 0.f, 12.f});

    void SetUp() override {
        // A fixed seed makes the random jitter, and with it the bounds checked below, repeatable.
        host.random().Seed(7);
        camera.transform().SetPosition(restPos);
        camera.transform().SetRotation(restRot);
        host.Step();
    }
};

TEST_F(ZCameraMgrTest, RegistersItselfWhenFirstActive) {
    EXPECT_EQ(ZCameraMgr::instance, &shaker);
    EXPECT_FALSE(shaker.Shaking);
}

TEST_F(ZCameraMgrTest, JittersOneFrameThenRestoresTheExactPose) {
    shaker.DoShake();
    host.Step();

    const engine::Transform& t = camera.transform();
    const float offset = glm::distance(t.position(), restPos);
    EXPECT_GT(offset, 0.f);
    // The extra 1e-6 absorbs float rounding at the 0.01 limit.
    EXPECT_LE(offset, 0.01f + 1e-6f);
    const float turned = glm::degrees(glm::angle(glm::inverse(restRot) * t.rotation()));
    EXPECT_GT(turned, 0.f);
    EXPECT_LT(turned, 1.f);
    EXPECT_TRUE(shaker.Shaking);

    host.Step();
    EXPECT_EQ(t.position(), restPos);
    EXPECT_EQ(t.rotation(), restRot);
    EXPECT_FALSE(shaker.Shaking);

    // A pose set after the shake must survive the next frame, which would fail if the restore kept
    // running at rest.
    camera.transform().SetPosition({0.f, 0.f, 0.f});
    host.Step();  // at rest the camera is left alone
    EXPECT_EQ(t.position(), engine::Vec3(0.f));
}

TEST_F(ZCameraMgrTest, ForgetsItsInstanceWhenDestroyed) {
    host.scene().Destroy(camera);
    host.Step();
    EXPECT_EQ(ZCameraMgr::instance, nullptr);
}

}  // namespace

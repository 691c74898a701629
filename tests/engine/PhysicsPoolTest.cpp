/*
 * Checks that a pooled object put back in full flight and handed out again stands still where it
 * is spawned.
 */
#include "app/ZObjectMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

TEST(PhysicsPoolTest, PooledCopyHandedOutAgainStartsMotionless) {
    engine::Host host;
    GameObject& prefab = host.resources().CreateTemplate("Prefabs/Spark");
    prefab.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    prefab.AddComponent<Rigidbody2D>().SetGravityScale(0.f);
    ZObjectMgr& pool = *ZObjectMgr::Instance();
    pool.AddNewObject("Spark", 1, nullptr);

    GameObject* spark = pool.Spawn2D("Spark", {0.f, 0.f});
    ASSERT_NE(spark, nullptr);
    spark->GetComponent<Rigidbody2D>()->SetVelocity({30.f, -12.f});
    host.Step(10);
    // put back while still flying: the body keeps its speed while it is out of the world
    spark->SetActive(false);

    // Getting the very same object back is a precondition: the checks below prove nothing on a
    // copy that never flew.
    ASSERT_EQ(pool.Spawn2D("Spark", {4.f, 2.f}), spark);
    // A leftover speed of 30 would carry the object about 15 units in these thirty steps.
    host.Step(30);

    EXPECT_EQ(spark->GetComponent<Rigidbody2D>()->velocity(), Vec2(0.f));
    EXPECT_EQ(spark->transform().position(), Vec3(4.f, 2.f, 0.f));
}

}  // namespace

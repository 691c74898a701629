#include "ClassicModeFixture.h"

#include "engine/Tween.h"
#include "engine/physics/Rigidbody2D.h"

#include <ostream>

namespace modes_test {
namespace {

// The character sent level at one speed at the first pole, from 60 units before it: through
// the middle of the gap it scores, at the height of the top pipe it is stopped by the pipe. The
// presets' forward speeds and the fastest the pole modes move.
class PoleWorldPhysicsTest : public ClassicModeFixture,
                             public ::testing::WithParamInterface<float> {
protected:
    void Launch(float heightAboveGap) {
        pole = Poles().front();
        host.tweens().Cancel(character->gameObject());
        engine::Rigidbody2D& body = *character->m_RigidBody2D;
        body.SetIsKinematic(false);
        body.SetGravityScale(0.f);
        const engine::Vec3 gap = pole->transform().position();
        character->transform().SetPosition({gap.x - 60.f, gap.y + heightAboveGap, 0.f});
        body.SetVelocity({GetParam(), 0.f});
        host.Step();
    }

    float Distance() const {
        return character->transform().position().x - pole->transform().position().x;
    }

    PoleObject* pole = nullptr;
};

TEST_P(PoleWorldPhysicsTest, GapTriggerScores) {
    Launch(0.f);
    for (int frame = 0; frame < 120 && Distance() < 20.f; ++frame) {
        host.Step();
    }
    EXPECT_GE(Distance(), 20.f) << "the body flew through the gap";
    EXPECT_EQ(game->GetScore(), 1);
    EXPECT_TRUE(pole->isHit);
    EXPECT_FALSE(character->m_isDead);
}

TEST_P(PoleWorldPhysicsTest, PipeStopsIt) {
    Launch(60.f);
    StepSeconds(1.5f);
    EXPECT_LT(Distance(), 0.f) << "the body stays in front of the pipe";
    EXPECT_TRUE(character->m_isDead);
    EXPECT_EQ(game->GetScore(), 0);
    EXPECT_EQ(game->state(), GAME_STATE::RESULTS);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PoleWorldPhysicsTest,
                         ::testing::Values(63.f, 95.f, 114.00001f, 1000.f));

}  // namespace
}  // namespace modes_test

/*
 * Drives four motion behaviours frame by frame and compares the object's transform or colour with
 * values worked out for a step of 1/60 second. Components are configured inside a SceneBuild
 * block, then the host is stepped and the object is read back. Several tests also switch the
 * object off and on, because these behaviours must restart from the right base without drifting or
 * piling up tweens.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "support/TweenProbes.h"
#include "ui/ScaleEaseInOut.h"
#include "ui/ZFlyAnimator.h"
#include "ui/ZMover.h"
#include "ui/ZObjectAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;
using support::SignedZ;
using support::Tint;

class MotionTest : public ::testing::Test {
protected:
    // host must stay declared before scene, whose initialiser calls into it.
    engine::Host host;
    engine::Scene& scene = host.scene();
};

// minusPosition is added to x, despite its name, in a frame where x is at or below maxPosition.
struct MoverCase {
    const char* name;
    float speed;
    float maxPosition;
    float minusPosition;
    float startX;
    std::vector<float> xAfterEachFrame;
};

// The slide comes before the limit check. In the leftward case x starts at -9.95, above the limit
// of -10; the first frame moves it by 0.1 to -10.05, which triggers the jump to 9.95. In the first
// case the jumps land near 5, 10 and 15, and the fourth frame just slides because 15 is past the
// limit of 11.
TEST_F(MotionTest, MoverJumpsAheadWhileAtOrBelowItsLimit) {
    constexpr float f = 1.f / 60.f;
    const std::vector<MoverCase> cases{
        {"positive speed below the limit jumps every frame",
         1,
         11,
         5,
         0,
         {5 + f, 10 + 2 * f, 15 + 3 * f, 15 + 4 * f}},
        {"exactly at the limit counts as below", 0, 11, 20, 11, {31, 31}},
        {"a leftward layer wraps forward once",
         -6,
         -10,
         20,
         -9.95f,
         {-9.95f - 6 * f + 20, -9.95f - 12 * f + 20}},
        {"above the limit it only slides", 2, 11, 20, 12, {12 + 2 * f, 12 + 4 * f}},
    };
    // A separate host per case keeps earlier layers and elapsed time out of the next one.
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Host fresh;
        GameObject& o = fresh.scene().CreateObject("layer");
        o.transform().SetLocalPosition({c.startX, 3, 0});
        {
            engine::SceneBuild build(fresh.scene());
            ZMover& mover = o.AddComponent<ZMover>();
            mover.currentSpeed = c.speed;
            mover.maxPosition = c.maxPosition;
            mover.minusPosition = c.minusPosition;
        }
        for (size_t frame = 0; frame < c.xAfterEachFrame.size(); ++frame) {
            fresh.Step(1);
            EXPECT_NEAR(o.transform().localPosition().x, c.xAfterEachFrame[frame], 1e-4f)
                << "frame " << frame + 1;
        }
        EXPECT_EQ(o.transform().localPosition().y, 3.f);
    }
}

// The object is rescaled to 5 while inactive, yet the wave must go on swinging around 2, the scale
// it had at first. Taking the base again on activation would pick up whatever scale the object had
// at that moment.
TEST_F(MotionTest, ScaleEaseInOutKeepsTheBaseScaleItFirstSaw) {
    GameObject& o = scene.CreateObject("star");
    o.transform().SetLocalScale(Vec3(2));
    ScaleEaseInOut* wave = nullptr;
    {
        engine::SceneBuild build(scene);
        wave = &o.AddComponent<ScaleEaseInOut>();
        wave->m_RandomAmplitude = {2, 3};
        wave->m_RandomMagnitude = {0.2f, 0.4f};
    }
    host.Step(10);
    o.SetActive(false);
    o.transform().SetLocalScale(Vec3(5));
    o.SetActive(true);
    EXPECT_EQ(wave->m_NormalScale, 2.f);
    // The game is paused: the wave runs on unscaled time.
    host.time().timeScale = 0;
    const float before = wave->m_currentTime;
    host.Step(1);
    // The absolute value accepts a clock that runs in either direction; what counts is a change of
    // one unscaled frame while timeScale is 0.
    EXPECT_NEAR(std::abs(wave->m_currentTime - before), 1.f / 60.f, 1e-6f);
    // The amplitude and magnitude are picked from ranges, so the expectation uses the picked
    // values. In this formula m_Amplitude sets how fast the wave runs and m_Magnitude how far it
    // swings, at most 0.4 here, which keeps the scale between 1.6 and 2.4.
    const float expected =
        2.f + std::sin(wave->m_currentTime * wave->m_Amplitude) * wave->m_Magnitude;
    EXPECT_NEAR(o.transform().localScale().x, expected, 1e-5f);
    EXPECT_EQ(o.transform().localScale().y, o.transform().localScale().x);
    // The wave drives x and y alike but leaves z at 1, although the object started at scale 2.
    EXPECT_EQ(o.transform().localScale().z, 1.f);
    EXPECT_GE(wave->m_Amplitude, 2.f);
    EXPECT_LE(wave->m_Magnitude, 0.4f);
}

TEST_F(MotionTest, ObjectAnimatorShakesAgainOnEveryActivation) {
    GameObject& o = scene.CreateObject("badge");
    {
        engine::SceneBuild build(scene);
        ZObjectAnimator& anim = o.AddComponent<ZObjectAnimator>();
        anim.animType = ANIM_TYPE::SHAKE_ONCE;
        anim.value = 20;
        anim.time = 0.5f;
    }
    // The time of 0.5 covers one direction: 30 frames to reach 20 degrees and 30 more to return to
    // 0. The second pass begins with the reactivation at the end of the first and must look the
    // same.
    for (int activation = 0; activation < 2; ++activation) {
        SCOPED_TRACE(activation);
        host.Step(30);
        // The elastic curve is within 1e-4 of its end just past the turn.
        EXPECT_NEAR(SignedZ(o), 20.f, 0.01f);
        host.Step(30);
        EXPECT_NEAR(SignedZ(o), 0.f, 1e-3f);
        EXPECT_FALSE(host.tweens().IsTweening(o));
        o.SetActive(false);
        o.SetActive(true);
    }
}

// Reactivating three times in mid-loop must leave a single running tween. The new loop starts from
// the alpha found at that point, so it is recorded and expected again after 60 frames down to 0
// and 60 back.
TEST_F(MotionTest, ObjectAnimatorAlphaLoopRestartsInsteadOfStacking) {
    GameObject& o = scene.CreateObject("hint");
    Tint* tint = nullptr;
    {
        engine::SceneBuild build(scene);
        tint = &o.AddComponent<Tint>();
        ZObjectAnimator& anim = o.AddComponent<ZObjectAnimator>();
        anim.animType = ANIM_TYPE::LOOP_ALPHA_INOUT;
        anim.value = 0;
        anim.time = 1;
    }
    host.Step(30);
    for (int i = 0; i < 3; ++i) {
        o.SetActive(false);
        o.SetActive(true);
    }
    EXPECT_EQ(host.tweens().activeCount(), 1u);
    const float restartAlpha = tint->m_color.a;
    host.Step(60);
    EXPECT_NEAR(tint->m_color.a, 0.f, 1e-4f);
    host.Step(60);
    EXPECT_NEAR(tint->m_color.a, restartAlpha, 1e-4f);
}

TEST_F(MotionTest, FlyAnimatorFliesInFromItsSideOnEveryActivation) {
    const std::vector<std::pair<FLYANIMTYPE, Vec3>> cases{
        {FLYANIMTYPE::FLYFROMLEFT, {-3, 0, 0}},
        {FLYANIMTYPE::FLYFROMRIGHT, {3, 0, 0}},
        {FLYANIMTYPE::FLYFROMTOP, {0, 3, 0}},
        {FLYANIMTYPE::FLYFROMBOTTOM, {0, -3, 0}},
    };
    const Vec3 home{10, 20, 0};
    for (const auto& [type, offset] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        engine::Host fresh;
        GameObject& o = fresh.scene().CreateObject("panel");
        o.transform().SetLocalPosition(home);
        // Switched off before the component is added, so that the first activation is the one
        // inside the loop.
        o.SetActive(false);
        {
            engine::SceneBuild build(fresh.scene());
            ZFlyAnimator& fly = o.AddComponent<ZFlyAnimator>();
            fly.flyAnimType = type;
            fly.moveValue = 3;
            fly.duration = 0.5f;
        }
        for (int activation = 0; activation < 2; ++activation) {
            o.SetActive(true);
            // The start offset must be in place at once, before any frame runs. From the left that
            // is 10 - 3 = 7 in x.
            EXPECT_EQ(o.transform().localPosition(), home + offset);
            fresh.Step(30);
            // Half a second is 30 frames, after which the panel must be exactly home. The second
            // activation shows that the home position is kept and does not shift by the offset.
            EXPECT_EQ(o.transform().localPosition(), home);
            o.SetActive(false);
        }
    }
}

}  // namespace

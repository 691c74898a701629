/*
 * Runs tweens through a real host and checks values, completions and the registry's bookkeeping
 * frame by frame. A tween is started on `Tweens`, adjusted through the returned `TweenRef`, and
 * moves only when the host steps. A default step is 1/60 s, so `Step(60)` is one second and the
 * frame numbers follow from the durations. Table-driven tests build a new host for each case,
 * while the others share the fixture's host and its two objects.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "support/TweenProbes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::TweenRef;
using engine::Tweens;
using engine::Vec3;
using support::SignedZ;
using support::Tint;

class TweenTest : public ::testing::Test {
protected:
    // Declared first because the references below are taken from it during construction.
    engine::Host host;
    Tweens& tweens = host.tweens();
    GameObject& object = host.scene().CreateObject("target");
    GameObject& parent = host.scene().CreateObject("parent");
};

// One row of the property table: prepare the objects, start a one-second tween, then reduce the
// result to a single float that can be compared halfway and at the end.
struct PropertyCase {
    const char* name;
    std::function<void(GameObject& object, GameObject& parent)> setUp;
    // `sink` is for tweens that change no object: their callback writes the value there and the
    // probe reads it back.
    std::function<TweenRef(Tweens&, GameObject&, float& sink)> start;
    std::function<float(const GameObject&, float sink)> probe;
    float atHalf;
    float atEnd;
};

TEST_F(TweenTest, EveryPropertyRunsFromItsCurrentValueToTheTarget) {
    const auto none = [](GameObject&, GameObject&) {};
    const std::vector<PropertyCase> cases{
        {"move local", none,
         [](Tweens& t, GameObject& o, float&) {
             return t.MoveLocal(o, {10, 4, 0}, 1);
         },
         [](const GameObject& o, float) { return o.transform().localPosition().x; }, 5, 10},
        {"move world under a scaled parent",
         [](GameObject& o, GameObject& p) {
             // The child keeps its local position of zero, so it starts at world x 10. Halfway to
             // 30 is 20. The end is local x 10, since (30 - 10) / 2 = 10, so a tween that wrote
             // world values into the local position would miss both numbers.
             p.transform().SetLocalPosition({10, 0, 0});
             p.transform().SetLocalScale(Vec3(2));
             o.transform().SetParent(&p.transform(), false);
         },
         [](Tweens& t, GameObject& o, float&) {
             return t.Move(o, {30, 0, 0}, 1);
         },
         [](const GameObject& o, float) { return o.transform().position().x; }, 20, 30},
        {"move world y keeps x",
         [](GameObject& o, GameObject& p) {
             // World y starts at the parent's 10, and halfway to 20 is 15.
             p.transform().SetLocalPosition({0, 10, 0});
             o.transform().SetParent(&p.transform(), false);
             o.transform().SetLocalPosition({7, 0, 0});
         },
         [](Tweens& t, GameObject& o, float&) { return t.MoveY(o, 20, 1); },
         [](const GameObject& o, float) {
             // Folds two checks into one number: x must stay 7, and a drift of only 0.01 would add
             // 1 to the result.
             return o.transform().position().y + (o.transform().position().x - 7.f) * 100.f;
         },
         15, 20},
        {"move local x eased in", none,
         [](Tweens& t, GameObject& o, float&) {
             // Quadratic ease-in at half time gives 0.5 * 0.5 = 0.25 of the way, so x is 2 where a
             // linear move would be at 4.
             return t.MoveLocalX(o, 8, 1).SetEase(Ease::InQuad);
         },
         [](const GameObject& o, float) { return o.transform().localPosition().x; }, 2, 8},
        {"move local y", none,
         [](Tweens& t, GameObject& o, float&) { return t.MoveLocalY(o, -4, 1); },
         [](const GameObject& o, float) { return o.transform().localPosition().y; }, -2, -4},
        {"scale", none, [](Tweens& t, GameObject& o, float&) { return t.Scale(o, Vec3(3), 1); },
         [](const GameObject& o, float) { return o.transform().localScale().z; }, 2, 3},
        {"scale y keeps x", none,
         [](Tweens& t, GameObject& o, float&) { return t.ScaleY(o, 0.5f, 1); },
         [](const GameObject& o, float) {
             // The same folding as for world y: a change in x scale is magnified a hundredfold and
             // breaks the comparison.
             return o.transform().localScale().y + (o.transform().localScale().x - 1.f) * 100.f;
         },
         0.75f, 0.5f},
        {"rotate", none,
         [](Tweens& t, GameObject& o, float&) {
             return t.Rotate(o, {0, 0, 90}, 1);
         },
         [](const GameObject& o, float) { return SignedZ(o); }, 45, 90},
        {"rotate z the short way across zero",
         [](GameObject& o, GameObject&) {
             // 330 degrees is the same as -30, so the short way to 30 is 60 degrees through zero.
             // Halfway is 0; the long way round would be at 180.
             o.transform().SetLocalEulerAngles({0, 0, 330});
         },
         [](Tweens& t, GameObject& o, float&) { return t.RotateZ(o, 30, 1); },
         [](const GameObject& o, float) { return SignedZ(o); }, 0, 30},
        {"rotate around an unnormalised axis",
         [](GameObject& o, GameObject&) {
             // The angle is added to the starting 10 degrees: 10 + 45 = 55 halfway and 10 + 90 =
             // 100 at the end. The axis has length 2, which must not scale the turn.
             o.transform().SetLocalEulerAngles({0, 0, 10});
         },
         [](Tweens& t, GameObject& o, float&) {
             return t.RotateAround(o, {0, 0, 2}, 90, 1);
         },
         [](const GameObject& o, float) { return SignedZ(o); }, 55, 100},
        {"alpha", [](GameObject& o, GameObject&) { o.AddComponent<Tint>(); },
         [](Tweens& t, GameObject& o, float&) { return t.Alpha(o, 0, 1); },
         [](const GameObject& o, float) { return o.GetComponent<Tint>()->m_color.a; }, 0.5f, 0},
        {"colour", [](GameObject& o, GameObject&) { o.AddComponent<Tint>(); },
         [](Tweens& t, GameObject& o, float&) {
             return t.Color(o, {0, 0, 1, 1}, 1);
         },
         [](const GameObject& o, float) { return o.GetComponent<Tint>()->m_color.r; }, 0.5f, 0},
        {"value", none,
         [](Tweens& t, GameObject& o, float& sink) {
             return t.Value(o, 2, 4, 1, [&sink](float v) { sink = v; });
         },
         [](const GameObject&, float sink) { return sink; }, 3, 4},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A host per case keeps tweens, objects and frame time of one case from reaching the next.
        engine::Host fresh;
        GameObject& o = fresh.scene().CreateObject("o");
        GameObject& p = fresh.scene().CreateObject("p");
        c.setUp(o, p);
        float sink = 0;
        int completions = 0;
        TweenRef ref = c.start(fresh.tweens(), o, sink).SetOnComplete([&] { ++completions; });
        fresh.Step(30);
        EXPECT_NEAR(c.probe(o, sink), c.atHalf, 1e-3f);
        // Frame 59 is the last one before the second is full, so a completion here would be one
        // frame early.
        fresh.Step(29);
        EXPECT_EQ(completions, 0);
        fresh.Step(1);
        // The end value is held to a tighter tolerance than the halfway one.
        EXPECT_NEAR(c.probe(o, sink), c.atEnd, 1e-4f);
        EXPECT_EQ(completions, 1);
        // A finished tween leaves both its handle and the per-object registry.
        EXPECT_FALSE(ref.alive());
        EXPECT_FALSE(fresh.tweens().IsTweening(o));
    }
}

TEST_F(TweenTest, AlphaAndColourDriveEveryColourTargetOfTheObject) {
    Tint& first = object.AddComponent<Tint>();
    Tint& second = object.AddComponent<Tint>();
    first.m_color = {1, 0, 0, 0.8f};
    second.m_color = {0, 1, 0, 0.2f};
    // One tween drives both components. Halfway from 0.8 to 0 is 0.4; had the second started from
    // its own 0.2, it would be at 0.1.
    tweens.Alpha(object, 0, 1);
    host.Step(30);
    // Both start from the first target's alpha and keep their own colour.
    EXPECT_NEAR(first.m_color.a, 0.4f, 1e-3f);
    EXPECT_NEAR(second.m_color.a, 0.4f, 1e-3f);
    EXPECT_EQ(second.m_color.g, 1.f);
}

// One row for a tween from 0 to 1 lasting 0.5 s, so each pass takes 30 frames. Samples must be in
// ascending frame order, as the test steps by the difference between neighbours.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> samples;  // frame, value
    int completionFrame;
    float finalValue;
};

TEST_F(TweenTest, LoopCountsAndPingPongEndOnTheRightPassAndValue) {
    // Ping-pong reverses every second pass, so an even count ends at the start value and an odd
    // count at the target. Two passes end at frame 60 on 0, three at frame 90 on 1. Restart ends
    // at the target.
    const std::vector<LoopCase> cases{
        {2, LoopType::PingPong, {{15, 0.5f}, {30, 1.f}, {45, 0.5f}}, 60, 0.f},
        {3, LoopType::PingPong, {{30, 1.f}, {60, 0.f}, {75, 0.5f}}, 90, 1.f},
        {3, LoopType::Restart, {{15, 0.5f}, {45, 0.5f}, {75, 0.5f}}, 90, 1.f},
        {1, LoopType::PingPong, {{15, 0.5f}}, 30, 1.f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::PingPong ? " ping-pong" : " restart"));
        engine::Host fresh;
        GameObject& o = fresh.scene().CreateObject("o");
        float value = -1;
        int completedAt = 0;
        fresh.tweens()
            .Value(o, 0, 1, 0.5f, [&](float v) { value = v; })
            .SetLoops(c.loops, c.type)
            .SetOnComplete([&] { completedAt = static_cast<int>(fresh.time().frameCount); });
        int frame = 0;
        for (const auto& [at, expected] : c.samples) {
            fresh.Step(at - frame);
            frame = at;
            EXPECT_NEAR(value, expected, 1e-3f) << "frame " << at;
        }
        // Steps 30 frames beyond the expected end, so a surplus pass would show in the final
        // value.
        fresh.Step(c.completionFrame - frame + 30);
        EXPECT_EQ(completedAt, c.completionFrame);
        EXPECT_EQ(value, c.finalValue);
        EXPECT_FALSE(fresh.tweens().IsTweening(o));
    }
}

TEST_F(TweenTest, LoopsCarryLeftoverTimeSoOddFramesNeverDrift) {
    // The five times add up to 0.1031 s and do not divide the 0.3 s pass evenly, so passes end in
    // the middle of frames.
    const std::array<float, 5> frameTimes{0.0131f, 0.0219f, 0.0177f, 0.0093f, 0.0411f};
    for (const LoopType type : {LoopType::Restart, LoopType::PingPong}) {
        engine::Host fresh;
        GameObject& o = fresh.scene().CreateObject("o");
        float value = -1;
        // A loop count of -1 repeats without end.
        fresh.tweens().Value(o, 0, 1, 0.3f, [&](float v) { value = v; }).SetLoops(-1, type);
        double total = 0;
        for (int i = 0; i < 2003; ++i) {
            const float dt = frameTimes[i % frameTimes.size()];
            fresh.Frame(dt);
            total += dt;
        }
        // Uses the float 0.3 widened to double, the duration the tween received. A double literal
        // 0.3 differs slightly, and that difference would grow with the number of passes.
        const double passes = total / double(0.3f);
        const double phase = passes - std::floor(passes);
        // The 2003 frames take about 41.293 s, or 137.64 passes. Restart should then be at 0.64.
        // For ping-pong, pass index 137 is odd and runs backwards, giving 1 - 0.64 = 0.36.
        // Dropping the remainder at each pass end would miss this by far more than 1e-4.
        const bool backwards = type == LoopType::PingPong && int(std::floor(passes)) % 2 == 1;
        EXPECT_NEAR(value, backwards ? 1.0 - phase : phase, 1e-4)
            << "after " << passes << " passes";
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    tweens.MoveLocalX(object, 10, 1).SetDelay(0.5f);
    host.Step(15);
    // Moved in the middle of the delay of 30 frames. The tween must start from this 4, not from
    // the 0 at its creation.
    object.transform().SetLocalPosition({4, 0, 0});
    // Frame 29, one short of the delay's end: the object has not been touched yet.
    host.Step(14);
    EXPECT_EQ(object.transform().localPosition().x, 4.f);
    host.Step(31);  // 0.5 s into the move
    // Halfway from 4 to 10 is 7; a start value read at creation would give 5.
    EXPECT_NEAR(object.transform().localPosition().x, 7.f, 1e-3f);
    host.Step(30);
    EXPECT_EQ(object.transform().localPosition().x, 10.f);
}

TEST_F(TweenTest, PauseAndResumeKeepProgress) {
    int completions = 0;
    tweens.MoveLocalX(object, 10, 1).SetOnComplete([&] { ++completions; });
    // Passing `object` makes the call belong to it, so pausing the object holds the call back too.
    tweens.DelayedCall(
        0.5f, [&] { ++completions; }, &object);
    host.Step(15);
    tweens.Pause(object);
    host.Step(120);
    // 15 of 60 frames give a quarter of 10, and the 120 paused frames add nothing.
    EXPECT_NEAR(object.transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    // Paused tweens still count as tweening.
    EXPECT_TRUE(tweens.IsTweening(object));
    tweens.Resume(object);
    // Frame 30 of running time: the delayed call fires while the move is at its half.
    host.Step(15);
    EXPECT_NEAR(object.transform().localPosition().x, 5.f, 1e-3f);
    EXPECT_EQ(completions, 1);
    host.Step(30);
    EXPECT_EQ(object.transform().localPosition().x, 10.f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CompletionMayCancelItsOwnTargetAndStartNewTweens) {
    TweenRef other = tweens.MoveLocalX(object, 100, 10);
    TweenRef next;
    // Capturing `first` by reference while it is being initialised works because the callback runs
    // only in a later step, after the assignment.
    TweenRef first = tweens.ScaleY(object, 2, 0.5f).SetOnComplete([&] {
        // Cancels every tween of the object, including the one whose callback is running and the
        // long move `other`.
        tweens.Cancel(object);
        first.Cancel();
        // Started after the cancel, so it must survive it.
        next = tweens.MoveLocalY(object, 5, 0.5f);
        // Owned by `parent`, so cancelling `object` does not concern this call itself.
        tweens.DelayedCall(
            0, [&] { tweens.Cancel(object); }, &parent);
    });
    host.Step(30);
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(other.alive());
    EXPECT_TRUE(next.alive());
    // `other` moved x until it was cancelled; the value must stay where it stopped.
    const float frozenX = object.transform().localPosition().x;
    host.Step(1);
    // The delayed call of the callback cancelled the new tween at the next update.
    EXPECT_FALSE(next.alive());
    host.Step(60);
    EXPECT_EQ(object.transform().localPosition().x, frozenX);
    EXPECT_EQ(object.transform().localScale().y, 2.f);
    // Nothing is left behind, neither cancelled tweens nor the spent delayed call.
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ValueCallbackMayCancelItsOwnTween) {
    int calls = 0;
    int completions = 0;
    tweens
        .Value(object, 0, 1, 1,
               [&](float) {
                   // Cancelling from inside the first value callback must stop later calls and
                   // suppress completion, although 90 frames exceed the one-second duration.
                   ++calls;
                   tweens.Cancel(object);
               })
        .SetOnComplete([&] { ++completions; });
    host.Step(90);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdate) {
    int completions = 0;
    tweens.MoveLocal(object, {1, 2, 3}, 0).SetOnComplete([&] { ++completions; });
    // Both passes fit in one update: y goes to 4 and back to 1, so it ends where it began.
    tweens.ScaleY(object, 4, 0).SetLoops(2, LoopType::PingPong);
    tweens.DelayedCall(0, [&] { ++completions; });
    // Even with zero duration, starting a tween changes nothing until the host steps.
    EXPECT_EQ(object.transform().localPosition().x, 0.f);
    host.Step(1);
    EXPECT_EQ(object.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(object.transform().localScale().y, 1.f);  // out and back at once
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsFireOnTimeAndDieWithTheirOwner) {
    int unowned = 0;
    int owned = 0;
    tweens.DelayedCall(1, [&] { ++unowned; });
    // The owned twin of the call above, differing only in the object it depends on.
    tweens.DelayedCall(
        1, [&] { ++owned; }, &object);
    host.Step(59);
    EXPECT_EQ(unowned, 0);
    // Destroyed one frame before both calls are due: the unowned one fires on frame 60, the owned
    // one never does.
    host.scene().Destroy(object);
    host.Step(1);
    EXPECT_EQ(unowned, 1);
    host.Step(60);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensOnly) {
    // With a scale of 0, scaled time stands still, while the tween that ignores the scale covers
    // 30 of its 60 frames.
    host.time().timeScale = 0;
    tweens.MoveLocalX(object, 1, 1);
    tweens.MoveLocalY(object, 1, 1).SetIgnoreTimeScale();
    host.Step(30);
    EXPECT_EQ(object.transform().localPosition().x, 0.f);
    EXPECT_NEAR(object.transform().localPosition().y, 0.5f, 1e-3f);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    // Zero duration ends this tween in one step, leaving `old` as a handle to something finished.
    TweenRef old = tweens.MoveLocalX(object, 1, 0);
    host.Step(1);
    ASSERT_FALSE(old.alive());
    TweenRef reused = tweens.MoveLocalY(object, 1, 1);
    // Calls through the dead handle must do nothing. If they reached the new tween, it would be
    // cancelled, delayed by 100 s or looped for ever, and could not be finished at y 1 after 60
    // frames.
    old.Cancel();
    old.SetDelay(100).SetLoops(-1);
    host.Step(60);
    EXPECT_EQ(object.transform().localPosition().y, 1.f);
    EXPECT_FALSE(reused.alive());
}

TEST_F(TweenTest, RegistryTracksTweensPerTarget) {
    tweens.MoveLocalX(object, 1, 1);
    tweens.MoveLocalX(parent, 1, 1);
    // A call without an owner still counts as active, which brings the total to 3.
    tweens.DelayedCall(1, [] {});
    EXPECT_EQ(tweens.activeCount(), 3u);
    tweens.Cancel(object);
    EXPECT_FALSE(tweens.IsTweening(object));
    EXPECT_TRUE(tweens.IsTweening(parent));
    EXPECT_EQ(tweens.activeCount(), 2u);
    host.scene().Destroy(parent);
    // The count is read after a step following the destruction; only the ownerless call remains.
    host.Step(1);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

}  // namespace

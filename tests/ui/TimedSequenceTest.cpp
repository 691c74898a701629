/*
 * Checks sequences that play out over time: a repeating heartbeat, a delayed scene load and a
 * looping tutorial swipe. Each test steps a host to chosen frame numbers, at 60 frames per second,
 * and looks at the state right at or next to a transition, so a timing error of one frame can
 * show. The heartbeat test also covers the audio manager, which is expected to exist just when a
 * clip is set.
 */
#include "app/ZAudioMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/TutorialHandAnimator.h"
#include "ui/ZHeartbeatAnim.h"
#include "ui/ZSplash.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;

// Frames after which the heart is at a given scale, with the default timing (12 frames up,
// 12 down, 120 of rest, then the next beat).
const std::vector<std::pair<int, float>> kBeat{{12, 1.3f}, {24, 1.f},   {100, 1.f},
                                               {144, 1.f}, {156, 1.3f}, {168, 1.f}};

// The heart starts at scale 3, but the beat works with absolute scales, so the expected values are
// 1 and 1.3 and not multiples of 3.
TEST(HeartbeatAnim, BeatsUpDownThenRestsWithOrWithoutSound) {
    for (const bool withSound : {false, true}) {
        SCOPED_TRACE(withSound ? "with sound" : "silent");
        engine::Host host;
        GameObject& heart = host.scene().CreateObject("heart");
        heart.transform().SetLocalScale(Vec3(3));
        auto beat =
            std::make_shared<engine::AudioClip>("beat", std::vector<int16_t>(441, 100), 44100);
        {
            engine::SceneBuild build(host.scene());
            ZHeartbeatAnim& anim = heart.AddComponent<ZHeartbeatAnim>();
            if (withSound) {
                anim.m_audioBeat = beat;
            }
        }
        int frame = 0;
        for (const auto& [at, scale] : kBeat) {
            // The table holds absolute frames while Step takes a count, so the frames already run
            // are subtracted: 12, 12, 76 and so on.
            host.Step(at - frame);
            frame = at;
            EXPECT_NEAR(heart.transform().localScale().x, scale, 1e-4f) << "frame " << at;
        }
        // One cycle is 12 + 12 + 120 = 144 frames, so frame 288 closes the second cycle and the
        // next frame must already show growth.
        host.Step(288 - frame);
        EXPECT_EQ(heart.transform().localScale().x, 1.f);
        host.Step(1);
        EXPECT_GT(heart.transform().localScale().x, 1.f) << "the third beat has begun";

        ZAudioMgr* audio = host.scene().FindObjectOfType<ZAudioMgr>(true);
        if (withSound) {
            // An assertion that ends the test, because the pointer is dereferenced next.
            ASSERT_NE(audio, nullptr);
            EXPECT_EQ(audio->m_listAudioSource.front()->clip(), beat);
        } else {
            EXPECT_EQ(audio, nullptr);
        }
    }
}

TEST(Splash, LoadsTheGameSceneTwoSecondsAfterStart) {
    engine::Host host;
    int loads = 0;
    // Scene 1 is registered as a bare counter, so loading it can be counted without building
    // anything.
    host.RegisterScene(1, [&](engine::Host&) { ++loads; });
    {
        engine::SceneBuild build(host.scene());
        host.scene().CreateObject("splash").AddComponent<ZSplash>();
    }
    // Two seconds are 120 frames: nothing may load by frame 119, and frame 120 must load once. The
    // 240 frames after that show that the load does not repeat.
    host.Step(119);
    EXPECT_EQ(loads, 0);
    host.Step(1);
    EXPECT_EQ(loads, 1);
    host.Step(240);
    EXPECT_EQ(loads, 1);
}

TEST(TutorialHand, SwipesUpRightLiftsAndStartsOver) {
    engine::Host host;
    GameObject& root = host.scene().CreateObject("root");
    // The parent's offset of 100 separates world from local coordinates: p used as a local
    // position would put the hand at world x 101 instead of 1.
    root.transform().SetLocalPosition({100, 0, 0});
    GameObject& hand = host.scene().CreateObject("hand", &root);
    auto& image = hand.AddComponent<engine::ui::Image>();
    auto& animator = hand.AddComponent<TutorialHandAnimator>();
    // The sprites have equal contents but are separate objects, and the checks compare pointers,
    // so they still tell the two apart.
    animator.m_spriteDown = std::make_shared<engine::Sprite>(nullptr, engine::Vec2(1));
    animator.m_spriteUp = std::make_shared<engine::Sprite>(nullptr, engine::Vec2(1));

    const Vec3 p{1, 2, 0};
    animator.AnimateUpperRight(p);
    EXPECT_EQ(hand.transform().position(), p);
    EXPECT_EQ(image.sprite, animator.m_spriteDown);
    // The swipe takes 36 frames and ends at (4, 10, 0) with the hand lifted. It stays lifted for
    // 47 more frames, and the 48th starts the next round, 84 frames after the first.
    host.Step(36);
    EXPECT_EQ(hand.transform().position(), p + Vec3(3, 8, 0));
    EXPECT_EQ(image.sprite, animator.m_spriteUp);
    host.Step(47);
    EXPECT_EQ(image.sprite, animator.m_spriteUp);
    host.Step(1);
    // The reset puts the point in local coordinates, then the swipe starts from its world
    // position again.
    EXPECT_EQ(hand.transform().position(), p);
    EXPECT_EQ(image.sprite, animator.m_spriteDown);
    // A running tween shows that the swipe has started again, beyond the hand being back at its
    // first position.
    EXPECT_TRUE(host.tweens().IsTweening(hand));
}

}  // namespace

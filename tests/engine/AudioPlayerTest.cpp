/*
 * Checks when a SoundPlayer counts as playing, by stepping a host frame by frame and asking the
 * player between steps. The fixture gives each test a fresh host with one speaker object, and the
 * clips are made in memory, so their lengths are exact. The last test looks beneath the players at
 * the audio system, where clips share buffers and voices are reused.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::SoundPlayer;

// A clip of `seconds` at 1000 samples a second.
std::shared_ptr<AudioClip> Clip(double seconds) {
    return std::make_shared<AudioClip>(
        "Tone", std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 100), 1000);
}

class AudioPlayerTest : public ::testing::Test {
protected:
    engine::Host host;
    // Members are initialised in this order: the speaker needs the host, and the player needs the
    // speaker.
    engine::GameObject& speaker = host.scene().CreateObject("Speaker");
    SoundPlayer& player = speaker.AddComponent<SoundPlayer>();
};

struct TimingCase {
    float pitch;
    int framesPlaying;  // the clip lasts 0.5 s / pitch; frames are 1/60 s
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }
};

class AudioPlayerTimingTest : public AudioPlayerTest,
                              public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AudioPlayerTimingTest, PlaysForTheClipLengthOverThePitchInHostTime) {
    player.SetClip(Clip(0.5));
    player.SetPitch(GetParam().pitch);
    // Starting at a host time other than zero shows that the length is counted from Play.
    host.Step(3);
    player.Play();

    // At pitch 2 the 0.5 s clip lasts 15 frames: still playing after 14, over after 16. The frame
    // of slack on each side keeps rounding at the exact end out of the result.
    host.Step(GetParam().framesPlaying - 1);
    EXPECT_TRUE(player.isPlaying());
    host.Step(2);
    EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioPlayerTimingTest,
                         ::testing::Values(TimingCase{1.f, 30}, TimingCase{2.f, 15},
                                           TimingCase{0.5f, 60}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(AudioPlayerTest, LoopsUntilStopped) {
    player.SetClip(Clip(0.1));
    player.SetLoop(true);
    player.Play();

    // 600 frames are 10 s, a hundred times the clip's length.
    host.Step(600);
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, PlaysNothingWithoutAClip) {
    player.Play();
    EXPECT_FALSE(player.isPlaying());

    player.SetClip(std::make_shared<AudioClip>("Empty", std::vector<int16_t>{}, 1000));
    player.Play();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerTest, StopsWhenItsObjectIsDeactivatedAndDoesNotPlayThere) {
    engine::InitLogging();
    // The capture is shared by the whole process, so lines of earlier tests have to go first.
    engine::LogCapture::Instance().Clear();
    player.SetClip(Clip(1.0));
    player.Play();

    speaker.SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "Audio: the sound player of 'Speaker' is not active; 'Tone' is not played"));
}

TEST_F(AudioPlayerTest, MakesOneBufferPerClipAndReusesVoicesOfDestroyedPlayers) {
    auto& audio = engine::AudioSystem::Of(host);
    ASSERT_EQ(&audio, host.system<engine::AudioSystem>());
    const auto tone = Clip(0.2);
    auto& other = host.scene().CreateObject("Other").AddComponent<SoundPlayer>();
    for (SoundPlayer* p : {&player, &other, &player}) {
        p->SetClip(tone);
        p->Play();
    }
    other.SetClip(Clip(0.3));
    other.Play();

    EXPECT_EQ(audio.bufferCount(), 2);

    // Destroy only marks the object; the step carries it out and frees the voice.
    host.scene().Destroy(other.gameObject());
    host.Step();
    const auto next = audio.AcquireVoice();
    EXPECT_EQ(next, 1);  // the destroyed player's voice, not a new one
    EXPECT_FALSE(audio.IsPlaying(next));
}

}  // namespace

/*
 * Checks how sound requests are spread over the sixteen players that ZAudioMgr keeps on its own
 * object. The fixture gets the manager through Instance() and plays synthetic clips, and the tests
 * then read m_listAudioSource directly for clip, pitch and loop flag. Time is moved with
 * host.Step, so whether a player is still busy depends on the frames stepped.
 */
#include "app/ZAudioMgr.h"

#include "engine/Host.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Clip = ZAudioMgr::Clip;

Clip MakeClip(const std::string& name, double seconds) {
    // The clip holds one sample per millisecond at a rate of 1000, so 0.2 s becomes 200 samples of
    // value 500.
    return std::make_shared<engine::AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 500), 1000);
}

class ZAudioMgrTest : public ::testing::Test {
protected:
    // The host stands before audio because members are initialised in declaration order and
    // Instance() needs a running scene to place the manager in.
    engine::Host host;
    ZAudioMgr& audio = *ZAudioMgr::Instance();
    Clip tone = MakeClip("Tone", 1.0);
    Clip loop = MakeClip("Loop", 0.2);

    int PlayingCount(const Clip& clip) const {
        int count = 0;
        for (engine::SoundPlayer* p : audio.m_listAudioSource) {
            // The comparison adds 0 or 1; a finished player that still holds the clip is not
            // counted.
            count += p->isPlaying() && p->clip() == clip;
        }
        return count;
    }
};

TEST_F(ZAudioMgrTest, MakesSixteenPlayersOnItsOwnObject) {
    ASSERT_EQ(audio.m_listAudioSource.size(), 16u);
    for (engine::SoundPlayer* p : audio.m_listAudioSource) {
        EXPECT_EQ(&p->gameObject(), &audio.gameObject());
        EXPECT_FALSE(p->isPlaying());
    }
}

struct FormCase {
    const char* label;
    std::function<void(ZAudioMgr&, const Clip&)> play;
    float pitch;
    bool looping;
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.label; }
};

class ZAudioMgrFormTest : public ZAudioMgrTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ZAudioMgrFormTest, SixteenPlayAndTheSeventeenthIsDropped) {
    const Clip late = MakeClip("Late", 1.0);
    for (int i = 0; i < 16; ++i) {
        GetParam().play(audio, tone);
    }
    // Sixteen one-second tones are running and no frame has been stepped, so no player is free and
    // this request must not displace one.
    GetParam().play(audio, late);

    EXPECT_EQ(PlayingCount(tone), 16);
    for (engine::SoundPlayer* p : audio.m_listAudioSource) {
        EXPECT_NE(p->clip(), late);
        EXPECT_FLOAT_EQ(p->pitch(), GetParam().pitch);
        EXPECT_EQ(p->loop(), GetParam().looping);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ZAudioMgrFormTest,
    ::testing::Values(
        FormCase{"clip", [](ZAudioMgr& a, const Clip& c) { a.PlaySFX(c); }, 1.f, false},
        FormCase{"pitch", [](ZAudioMgr& a, const Clip& c) { a.PlaySFX(c, 1.2f); }, 1.2f, false},
        FormCase{"looping", [](ZAudioMgr& a, const Clip& c) { a.PlaySFX(c, true); }, 1.f, true},
        FormCase{"looping_pitch", [](ZAudioMgr& a, const Clip& c) { a.PlaySFX(c, true, 0.8f); },
                 0.8f, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZAudioMgrTest, PlaysNextToARunningLoopAndStopsTheLoopByClip) {
    audio.PlaySFX(loop, true);
    host.Step(30);  // longer than the loop clip: it keeps going
    audio.PlaySFX(tone);

    const auto& players = audio.m_listAudioSource;
    EXPECT_EQ(players[0]->clip(), loop);
    EXPECT_TRUE(players[0]->isPlaying());
    EXPECT_EQ(players[1]->clip(), tone);
    EXPECT_TRUE(players[1]->isPlaying());

    audio.StopSFX(loop);
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_TRUE(players[1]->isPlaying());
}

TEST_F(ZAudioMgrTest, AFinishedPlayerTakesTheNextRequestWithItsOwnSettings) {
    const Clip blip = MakeClip("Blip", 0.1);
    audio.PlaySFX(blip, 2.f);
    audio.PlaySFX(tone);
    host.Step(4);  // the blip lasts 0.05 s at pitch 2
    // Four frames of 1/60 s are about 0.067 s, enough to end the blip while the tone on player 1
    // runs on. This request must therefore reuse player 0, bring its pitch back from 2 to 1 and
    // leave player 2 idle.
    audio.PlaySFX(tone);

    const auto& players = audio.m_listAudioSource;
    EXPECT_EQ(players[0]->clip(), tone);
    EXPECT_FLOAT_EQ(players[0]->pitch(), 1.f);
    EXPECT_EQ(PlayingCount(tone), 2);
    EXPECT_FALSE(players[2]->isPlaying());
}

TEST_F(ZAudioMgrTest, AnEmptyClipTakesAPlayerButPlaysNothing) {
    audio.PlaySFX(nullptr);

    EXPECT_EQ(audio.m_listAudioSource[0]->clip(), nullptr);
    EXPECT_FALSE(audio.m_listAudioSource[0]->isPlaying());
}

}  // namespace

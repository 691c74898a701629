/*
 * Synthesises short sound recipes at chosen sample rates and checks the resulting 16-bit samples
 * by length, loudness, pitch and repeatability. Two helpers reduce a range of samples to one
 * number, its peak or its count of sign changes, so the tests can bound a waveform without storing
 * expected samples. Each test builds its own recipe and shares no state with the others.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::SoundRecipe;
using Wave = SoundRecipe::Wave;

// Largest magnitude in the half-open range [from, to), or 0 when the range is empty. The caller
// keeps `to` within the vector, as nothing here checks it.
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

// Compares each sample with the one before it, counting zero as positive: 5, 0, -3 gives one
// change, not two.
int SignChanges(const std::vector<int16_t>& s, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        changes += (s[i - 1] < 0) != (s[i] < 0);
    }
    return changes;
}

std::string WaveName(const ::testing::TestParamInfo<Wave>& info) {
    // Indexed by the enumerator's value, so the names must stay in the order Wave declares them.
    constexpr const char* kNames[] = {"Sine", "Square", "Triangle", "Saw", "Noise"};
    return kNames[static_cast<int>(info.param)];
}

class AudioRecipeWaveTest : public ::testing::TestWithParam<Wave> {};

TEST_P(AudioRecipeWaveTest, SynthesisesTheSegmentsLengthAudiblyWithinTheEnvelope) {
    const SoundRecipe recipe{
        {.wave = GetParam(), .startHz = 300, .endHz = 600, .duration = 0.1f, .volume = 0.8f},
        {.wave = GetParam(), .startHz = 900, .endHz = 900, .duration = 0.05f, .volume = 0.4f}};

    const auto clip = recipe.Synthesise("Blip", 20000);

    const auto& s = clip->samples();
    // 0.1 s and 0.05 s at 20000 samples a second; the peak checks below split the clip at sample
    // 2000.
    ASSERT_EQ(s.size(), 2000u + 1000u);
    EXPECT_EQ(clip->sampleRate(), 20000);
    EXPECT_NEAR(clip->duration(), 0.15, 1e-9);
    EXPECT_EQ(s.front(), 0);  // the attack starts from silence
    const int level = 32767;
    // For volume 0.8 the peak must lie between about 13107 and 26215; the extra 1 leaves room for
    // rounding.
    EXPECT_GT(Peak(s, 0, 2000), level * 0.8 * 0.5);
    EXPECT_LE(Peak(s, 0, 2000), level * 0.8 + 1);
    EXPECT_GT(Peak(s, 2000, 3000), level * 0.4 * 0.5);
    EXPECT_LE(Peak(s, 2000, 3000), level * 0.4 + 1);
    EXPECT_LT(std::abs(s.back()), level * 0.4 * 0.01);  // and the decay fades to silence
}

INSTANTIATE_TEST_SUITE_P(Waves, AudioRecipeWaveTest,
                         ::testing::Values(Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw,
                                           Wave::Noise),
                         WaveName);

TEST(AudioRecipeTest, SweepsFromTheStartToTheEndFrequency) {
    const SoundRecipe rise{{.startHz = 200, .endHz = 800, .duration = 1.f}};

    const auto s = rise.Synthesise("Rise", 20000)->samples();

    // a sine crosses zero twice a cycle: about 275 Hz on average in the first quarter,
    // 725 Hz in the last
    EXPECT_NEAR(SignChanges(s, 0, 5000), 2 * 275 / 4, 4);
    // The last quarter sweeps from 650 to 800 Hz, hence 725; integer division gives 362 crossings,
    // and the tolerance absorbs the lost half.
    EXPECT_NEAR(SignChanges(s, 15000, 20000), 2 * 725 / 4, 4);
}

TEST(AudioRecipeTest, GivesTheSameClipEveryTime) {
    const SoundRecipe hiss{{.wave = Wave::Noise, .startHz = 5000, .endHz = 5000}};

    EXPECT_EQ(hiss.Synthesise("A")->samples(), hiss.Synthesise("B")->samples());
}

TEST(AudioRecipeTest, LeavesOutSegmentsWithoutLength) {
    SoundRecipe recipe;
    // Only the middle segment counts: 0.01 s at 10000 samples a second is 100 samples.
    recipe.Add({.duration = 0.f}).Add({.duration = 0.01f}).Add({.duration = -1.f});

    EXPECT_EQ(recipe.Synthesise("Short", 10000)->samples().size(), 100u);
}

TEST(AudioRecipeTest, ADeferredClipIsTheSynthesisedOne) {
    // Noise and a segment of no length sit between the tones, so both paths must treat them alike.
    const SoundRecipe chime{{.wave = Wave::Sine, .startHz = 400, .endHz = 900, .duration = 0.2f},
                            {.wave = Wave::Noise, .startHz = 1, .endHz = 1, .duration = 0.05f},
                            {.wave = Wave::Square, .duration = 0.f},
                            {.wave = Wave::Saw, .startHz = 300, .endHz = 80, .duration = 0.1f}};
    const auto now = chime.Synthesise("Chime", 20000);
    const auto later = chime.Deferred("Chime", 20000);

    // Its length is known before any sample is made.
    EXPECT_EQ(later->duration(), now->duration());
    EXPECT_FALSE(later->empty());
    // Read after the length checks, since asking for samples first could hide a length that
    // depends on them.
    EXPECT_EQ(later->samples(), now->samples());
    EXPECT_EQ(later->sampleRate(), now->sampleRate());
    EXPECT_TRUE(SoundRecipe{{.duration = 0.f}}.Deferred("Nothing")->empty());
}

}  // namespace

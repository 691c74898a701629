/*
 * Turns a recipe's segments into 16-bit mono samples and wraps them in a clip. For each sample,
 * the segment's frequency sweep drives one shared oscillator, whose output is scaled by the
 * segment's envelope. Synthesise runs that path at once, while Deferred passes the clip a sample
 * count and a function that runs it later. Both rely on the same per-segment rounding, so the
 * announced count equals the number of samples produced.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/AudioClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr uint32_t kNoiseSeed = 0x2545F491u;

// Small deterministic generator for the noise wave (xorshift32), giving -1 to 1.
class NoiseSource {
public:
    // The state can't become zero: the seed is nonzero and each xor-shift step is reversible. A
    // zero state would repeat forever.
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / static_cast<float>(UINT32_MAX) * 2.f - 1.f;
    }

private:
    uint32_t m_state = kNoiseSeed;
};

// The oscillator keeps its phase across segments so joins do not click.
class Oscillator {
public:
    Oscillator() : m_held(m_noise.Next()) {}

    // One sample of `wave` at `hz`, then advances by one sample period.
    float Sample(SoundRecipe::Wave wave, float hz, int sampleRate) {
        const float value = Shape(wave);
        // Phase counts periods, so 441 Hz at 22050 samples per second adds 0.02 and a period lasts
        // 50 samples. A negative frequency holds the phase still.
        m_phase += std::max(hz, 0.f) / static_cast<float>(sampleRate);
        if (m_phase >= 1.f) {
            // Subtracting the floor keeps the phase in [0, 1) even when hz exceeds the sample rate
            // and several periods pass at once.
            m_phase -= std::floor(m_phase);
            m_held = m_noise.Next();  // noise holds one value per period: pitched noise
        }
        return value;
    }

private:
    float Shape(SoundRecipe::Wave wave) const {
        switch (wave) {
            case SoundRecipe::Wave::Sine:
                return std::sin(2.f * std::numbers::pi_v<float> * m_phase);
            case SoundRecipe::Wave::Square:
                return m_phase < 0.5f ? 1.f : -1.f;
            case SoundRecipe::Wave::Triangle:
                return 1.f - 4.f * std::abs(m_phase - 0.5f);
            case SoundRecipe::Wave::Saw:
                return 2.f * m_phase - 1.f;
            case SoundRecipe::Wave::Noise:
                return m_held;
        }
        return 0.f;
    }

    // Must stay declared before m_held, whose initialiser draws the first value from it.
    NoiseSource m_noise;
    float m_phase = 0.f;
    float m_held;
};

// Linear fade-in over `attack` seconds and fade-out over the last `decay` seconds.
float Envelope(const SoundRecipe::Segment& s, float t) {
    // A zero attack or decay skips its fade and avoids dividing by zero. Where the fades overlap
    // they multiply, so a short segment may never reach its volume.
    const float in = s.attack > 0.f ? std::min(1.f, t / s.attack) : 1.f;
    const float out = s.decay > 0.f ? std::min(1.f, (s.duration - t) / s.decay) : 1.f;
    return std::clamp(s.volume, 0.f, 1.f) * std::max(0.f, in) * std::max(0.f, out);
}

size_t SampleCount(const SoundRecipe::Segment& s, int sampleRate) {
    // Written as a negated test so that a NaN duration also gives no samples.
    if (!(s.duration > 0.f)) {
        return 0;
    }
    return static_cast<size_t>(std::lround(static_cast<double>(s.duration) * sampleRate));
}

size_t SampleCount(const std::vector<SoundRecipe::Segment>& segments, int sampleRate) {
    size_t count = 0;
    for (const SoundRecipe::Segment& segment : segments) {
        count += SampleCount(segment, sampleRate);
    }
    return count;
}

std::vector<int16_t> Samples(const std::vector<SoundRecipe::Segment>& segments, int sampleRate) {
    std::vector<int16_t> samples;
    samples.reserve(SampleCount(segments, sampleRate));
    Oscillator oscillator;
    for (const SoundRecipe::Segment& segment : segments) {
        const size_t count = SampleCount(segment, sampleRate);
        for (size_t i = 0; i < count; ++i) {
            // Progress stops short of 1: four samples sweeping 300 to 900 Hz use 300, 450, 600 and
            // 750.
            const float progress = static_cast<float>(i) / static_cast<float>(count);
            const float hz = segment.startHz + (segment.endHz - segment.startHz) * progress;
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            const float value =
                oscillator.Sample(segment.wave, hz, sampleRate) * Envelope(segment, t);
            samples.push_back(static_cast<int16_t>(std::lround(value * 32767.f)));
        }
    }
    return samples;
}

// Says which segments a clip leaves out (those of no length).
void WarnOfEmptySegments(const std::vector<SoundRecipe::Segment>& segments) {
    for (const SoundRecipe::Segment& segment : segments) {
        if (!(segment.duration > 0.f)) {
            spdlog::warn("Audio: a sound segment of {} seconds is left out", segment.duration);
        }
    }
}

}  // namespace

SoundRecipe& SoundRecipe::Add(const Segment& segment) {
    m_segments.push_back(segment);
    return *this;
}

std::shared_ptr<AudioClip> SoundRecipe::Synthesise(std::string name, int sampleRate) const {
    WarnOfEmptySegments(m_segments);
    return std::make_shared<AudioClip>(std::move(name), Samples(m_segments, sampleRate),
                                       sampleRate);
}

std::shared_ptr<AudioClip> SoundRecipe::Deferred(std::string name, int sampleRate) const {
    WarnOfEmptySegments(m_segments);
    // The function holds its own copy of the segments, so it still works after the recipe is
    // changed or destroyed.
    return std::make_shared<AudioClip>(
        std::move(name), SampleCount(m_segments, sampleRate), sampleRate,
        [segments = m_segments, sampleRate] { return Samples(segments, sampleRate); });
}

}  // namespace engine

/*
 * Holds PCM samples given at once or made on demand by a stored function, which samples() runs and
 * then drops.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

// The count is read from the member, not the moved-from parameter, so m_samples must stay declared
// before m_sampleCount.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_sampleCount(m_samples.size()),
      m_sampleRate(sampleRate) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, size_t sampleCount, int sampleRate,
                     std::function<std::vector<int16_t>()> make)
    : m_name(std::move(name)),
      m_make(std::move(make)),
      m_sampleCount(sampleCount),
      m_sampleRate(sampleRate) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (m_make) {
        m_samples = m_make();
        m_make = nullptr;
        assert(m_samples.size() == m_sampleCount && "a deferred clip came out of another length");
    }
    return m_samples;
}

// Uses the stored count, so asking never makes a deferred clip's samples; 22050 samples at 44100
// give 0.5.
double AudioClip::duration() const {
    return static_cast<double>(m_sampleCount) / m_sampleRate;
}

}  // namespace engine

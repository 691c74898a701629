/*
 * Builds a clip by taking over its name and samples, and works out its length from them.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(sampleRate) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
}

double AudioClip::duration() const {
    // The cast avoids integer division: 11025 samples at 22050 Hz give 0.5.
    return static_cast<double>(m_samples.size()) / m_sampleRate;
}

}  // namespace engine

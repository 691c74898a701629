#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit PCM samples at a sample rate. Loaded from a WAV file
// (WavLoader) or synthesised from a SoundRecipe; shared as a resource ("Sounds/Jump") and
// never changed once made, so players and the audio system can hold it freely.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

    const std::string& name() const { return m_name; }
    const std::vector<int16_t>& samples() const { return m_samples; }
    int sampleRate() const { return m_sampleRate; }
    // Length in seconds at pitch 1.
    double duration() const;
    bool empty() const { return m_samples.empty(); }

private:
    std::string m_name;
    std::vector<int16_t> m_samples;
    int m_sampleRate;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit PCM samples at a sample rate. Loaded from a WAV file
// (WavLoader) or synthesised from a SoundRecipe; shared as a resource ("Sounds/Jump") and
// never changed once made, so players and the audio system can hold it freely. A deferred clip
// knows its length up front and makes its samples on the first call of samples() (on the main
// thread, when it is first played), so a start need not synthesise sounds it does not play.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    // A clip of `sampleCount` samples that `make` gives on first use.
    AudioClip(std::string name, size_t sampleCount, int sampleRate,
              std::function<std::vector<int16_t>()> make);

    const std::string& name() const { return m_name; }
    const std::vector<int16_t>& samples() const;
    int sampleRate() const { return m_sampleRate; }
    // Length in seconds at pitch 1.
    double duration() const;
    bool empty() const { return m_sampleCount == 0; }

private:
    std::string m_name;
    mutable std::vector<int16_t> m_samples;
    mutable std::function<std::vector<int16_t>()> m_make;
    size_t m_sampleCount;
    int m_sampleRate;
};

}  // namespace engine

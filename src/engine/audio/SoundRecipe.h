#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// A short sound described as data: segments played one after another, each a waveform
// sweeping from a start to an end frequency under an attack / decay envelope. Scene data
// holds recipes and makes the clips from them, so no sound file ships:
//   SoundRecipe jump{{.wave = SoundRecipe::Wave::Square, .startHz = 300, .endHz = 900,
//                     .duration = 0.12f, .volume = 0.4f}};
class SoundRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Segment {
        Wave wave = Wave::Sine;
        float startHz = 440.f;
        float endHz = 440.f;
        float duration = 0.1f;  // seconds
        float volume = 0.5f;    // peak level, 0 to 1
        float attack = 0.005f;  // seconds of fade-in at the start
        float decay = 0.02f;    // seconds of fade-out before the end
    };

    static constexpr int kSampleRate = 22050;

    SoundRecipe() = default;
    SoundRecipe(std::initializer_list<Segment> segments) : m_segments(segments) {}

    SoundRecipe& Add(const Segment& segment);
    const std::vector<Segment>& segments() const { return m_segments; }

    // The samples of every segment in order. The same recipe always gives the same clip
    // (noise comes from a fixed seed).
    std::shared_ptr<AudioClip> Synthesise(std::string name, int sampleRate = kSampleRate) const;
    // The same clip, synthesised when its samples are first asked for (its first play).
    std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate = kSampleRate) const;

private:
    std::vector<Segment> m_segments;
};

}  // namespace engine

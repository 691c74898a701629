#pragma once

#include "engine/Behaviour.h"
#include "engine/audio/AudioSystem.h"

#include <memory>

namespace engine {

class AudioClip;

// Plays one clip at a time on its own voice of the audio system: clip, pitch (1 = normal,
// higher is faster and higher), loop flag, play and stop. The voice is taken when the
// player is created and given back when it is destroyed; disabling the player stops it.
class SoundPlayer : public Cloneable<SoundPlayer> {
public:
    SoundPlayer() = default;
    // A copy takes the settings; it gets a voice of its own when it is created.
    SoundPlayer(const SoundPlayer& other);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    bool isPlaying() const;
    // Starts the clip from its beginning; an empty clip plays nothing.
    void Play();
    void Stop();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr AudioSystem::VoiceId kNoVoice = -1;

    std::shared_ptr<AudioClip> m_clip;
    float m_pitch = 1.f;
    bool m_loop = false;
    AudioSystem* m_audio = nullptr;  // set with the voice
    AudioSystem::VoiceId m_voice = kNoVoice;
};

}  // namespace engine

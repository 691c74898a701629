#pragma once

#include "engine/HostSystem.h"

#include <memory>

namespace engine {

class AudioClip;
class Host;

// Sound output of the host through OpenAL: one device and context, one buffer per clip
// played (made on its first play and kept), and a voice (an OpenAL source) per sound player.
//
// A window opens the default output device, on a thread of its own while the scene is built
// (the first call that needs the device waits for it). Headless runs use a device that outputs
// nothing, and a machine without a device plays on silently after a warning. Whenever no
// sound is heard, a voice counts as playing until its clip's length divided by its pitch
// has passed in host time (a loop never ends), so code that waits for free voices behaves
// exactly as with real output.
class AudioSystem : public HostSystem {
public:
    using VoiceId = int;

    explicit AudioSystem(Host& host);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The host's audio system, added on first use.
    static AudioSystem& Of(Host& host);

    // True when sound reaches an output device.
    bool audible() const;

    // Voices for sound players; a released voice is kept for the next one.
    VoiceId AcquireVoice();
    void ReleaseVoice(VoiceId voice);

    // Plays `clip` from its start (restarting the voice if it was playing). An empty clip
    // stops the voice and plays nothing.
    void Play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float pitch, bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;

    // Mutes (or unmutes) every voice at once, those playing included, and the voices made later.
    void SetMuted(bool muted);
    bool muted() const;
    // The voices made so far, whether a sound player holds each, and the gain OpenAL reports
    // for it (the mute's gain where there is no OpenAL source).
    int voiceCount() const;
    bool InUse(VoiceId voice) const;
    float Gain(VoiceId voice) const;

    // Clips handed to OpenAL so far (each once, however often it plays).
    int bufferCount() const;

private:
    struct Impl;

    Host& m_host;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine

#include "engine/audio/AudioSystem.h"

#include "engine/Host.h"
#include "engine/SaveWorker.h"
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cassert>
#include <thread>
#include <vector>

namespace engine {

namespace {

constexpr ALCint kSilentRate = 44100;

struct Voice {
    ALuint source = 0;  // 0 when there is no context (or the library ran out of sources)
    double endTime = 0.0;
    bool playing = false;
    bool looping = false;
    bool inUse = false;
};

struct Buffer {
    std::shared_ptr<AudioClip> clip;  // keeps the clip alive while the buffer exists
    ALuint id = 0;
};

// The game's clips, with room to spare: a clip played for the first time takes an entry
// without allocating.
constexpr size_t kBuffersKept = 64;

// Logs the pending OpenAL error, if any; true when there was one.
bool Failed(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) {
        return false;
    }
    spdlog::error("Audio: OpenAL error '{}' while {}", alGetString(error), what);
    return true;
}

}  // namespace

struct AudioSystem::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool audible = false;
    bool muted = false;
    std::vector<Voice> voices;
    std::vector<VoiceId> freeVoices;
    // Few clips, looked up one by one.
    std::vector<Buffer> buffers;
    // A window's output device opens on a thread of its own while the scene is built (the sound
    // server can take milliseconds to answer) where the build has threads; voices acquired
    // meanwhile have no source until the first call that needs the device.
    std::thread opening;

    explicit Impl(bool headless) {
        buffers.reserve(kBuffersKept);
        if (headless) {
            OpenSilent();
        } else if (SaveWorker::kThreadsBuilt) {
            opening = std::thread([this] { OpenOutput(); });
        } else {
            OpenOutput();
        }
    }

    ~Impl() {
        Opened();
        if (!context) {
            return;
        }
        Bind();
        for (const Voice& voice : voices) {
            if (voice.source) {
                alDeleteSources(1, &voice.source);
            }
        }
        for (const Buffer& buffer : buffers) {
            if (buffer.id) {
                alDeleteBuffers(1, &buffer.id);
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // A loopback device mixes only when asked to and is never asked: nothing is heard and no
    // mixing thread runs, yet every source and buffer call is checked as on a real device.
    void OpenSilent() {
        // OpenAL probes its output backends, connecting to the sound server, the first time it
        // is used; a silent run asks for none of them.
        SDL_setenv("ALSOFT_DRIVERS", "null", 1);
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !openLoopback) {
            spdlog::info("Audio: no silent OpenAL device; sound players keep time only");
            return;
        }
        device = openLoopback(nullptr);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     kSilentRate,
                                     0};
        StartContext(attributes);
    }

    void OpenOutput() {
        device = alcOpenDevice(nullptr);
        if (!device) {
            spdlog::warn("Audio: no sound output device; the game plays on silently");
            return;
        }
        StartContext(nullptr);
        audible = context != nullptr;
        if (audible) {
            spdlog::info("Audio: playing on '{}'", alcGetString(device, ALC_DEVICE_SPECIFIER));
        }
    }

    void StartContext(const ALCint* attributes) {
        if (device) {
            context = alcCreateContext(device, attributes);
        }
        if (!context) {
            spdlog::warn("Audio: OpenAL could not start; the game plays on silently");
            if (device) {
                alcCloseDevice(device);
                device = nullptr;
            }
        }
    }

    // Waits for the output device to be open, then gives the voices acquired meanwhile (all of
    // them) their sources.
    void Opened() {
        if (!opening.joinable()) {
            return;
        }
        opening.join();
        for (Voice& voice : voices) {
            voice.source = MakeSource();
        }
    }

    // Several hosts may live in one process (tests): each makes its own context current
    // before talking to OpenAL.
    void Bind() const {
        if (alcGetCurrentContext() != context) {
            alcMakeContextCurrent(context);
        }
    }

    ALuint MakeSource() {
        if (!context) {
            return 0;
        }
        Bind();
        ALuint source = 0;
        alGenSources(1, &source);
        if (Failed("making a sound source")) {
            return 0;
        }
        // Sounds of the game are not placed in space: keep every source on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_GAIN, Gain());
        return source;
    }

    float Gain() const { return muted ? 0.f : 1.f; }

    // The clip's buffer, made on its first play. A clip OpenAL refused keeps buffer 0 so the
    // error is logged once.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
        for (const Buffer& buffer : buffers) {
            if (buffer.clip == clip) {
                return buffer.id;
            }
        }
        ALuint id = 0;
        alGenBuffers(1, &id);
        const auto& samples = clip->samples();
        alBufferData(id, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->sampleRate());
        if (Failed("loading a clip")) {
            spdlog::error("Audio: clip '{}' cannot be played", clip->name());
            alDeleteBuffers(1, &id);
            id = 0;
        }
        buffers.push_back(Buffer{clip, id});
        return id;
    }
};

AudioSystem::AudioSystem(Host& host)
    : m_host(host), m_impl(std::make_unique<Impl>(host.headless())) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Host& host) {
    if (auto* existing = host.system<AudioSystem>()) {
        return *existing;
    }
    return host.AddSystem(std::make_unique<AudioSystem>(host));
}

bool AudioSystem::audible() const {
    m_impl->Opened();
    return m_impl->audible;
}

AudioSystem::VoiceId AudioSystem::AcquireVoice() {
    auto& free = m_impl->freeVoices;
    if (!free.empty()) {
        const VoiceId id = free.back();
        free.pop_back();
        m_impl->voices[id].inUse = true;
        return id;
    }
    const bool opening = m_impl->opening.joinable();
    m_impl->voices.push_back(Voice{.source = opening ? 0 : m_impl->MakeSource(), .inUse = true});
    return static_cast<VoiceId>(m_impl->voices.size() - 1);
}

void AudioSystem::ReleaseVoice(VoiceId id) {
    m_impl->Opened();
    Voice& voice = m_impl->voices.at(id);
    assert(voice.inUse && "voice released twice");
    Stop(id);
    if (voice.source) {
        m_impl->Bind();
        alSourcei(voice.source, AL_BUFFER, 0);
    }
    voice.inUse = false;
    m_impl->freeVoices.push_back(id);
}

void AudioSystem::Play(VoiceId id, const std::shared_ptr<AudioClip>& clip, float pitch, bool loop) {
    m_impl->Opened();
    Voice& voice = m_impl->voices.at(id);
    if (!(pitch > 0.f)) {
        spdlog::warn("Audio: pitch {} is not above 0; playing at pitch 1", pitch);
        pitch = 1.f;
    }
    const bool audibleClip = clip && !clip->empty();
    voice.playing = audibleClip;
    voice.looping = loop;
    voice.endTime = m_host.time().unscaledTime + (audibleClip ? clip->duration() / pitch : 0.0);
    if (!voice.source) {
        return;
    }
    m_impl->Bind();
    alSourceStop(voice.source);
    const ALuint buffer = audibleClip ? m_impl->BufferFor(clip) : 0;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_PITCH, pitch);
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (buffer) {
        alSourcePlay(voice.source);
    }
    Failed("starting a sound");
}

void AudioSystem::Stop(VoiceId id) {
    m_impl->Opened();
    Voice& voice = m_impl->voices.at(id);
    voice.playing = false;
    if (voice.source) {
        m_impl->Bind();
        alSourceStop(voice.source);
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    m_impl->Opened();
    const Voice& voice = m_impl->voices.at(id);
    if (m_impl->audible && voice.source) {
        m_impl->Bind();
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return voice.playing && (voice.looping || m_host.time().unscaledTime < voice.endTime);
}

void AudioSystem::SetMuted(bool muted) {
    m_impl->muted = muted;
    // Sources made once the device is open take the mute's gain.
    if (m_impl->opening.joinable() || !m_impl->context) {
        return;
    }
    m_impl->Bind();
    for (const Voice& voice : m_impl->voices) {
        if (voice.source) {
            alSourcef(voice.source, AL_GAIN, m_impl->Gain());
        }
    }
    Failed("muting the sound");
}

bool AudioSystem::muted() const {
    return m_impl->muted;
}

int AudioSystem::voiceCount() const {
    return static_cast<int>(m_impl->voices.size());
}

bool AudioSystem::InUse(VoiceId id) const {
    return m_impl->voices.at(id).inUse;
}

float AudioSystem::Gain(VoiceId id) const {
    m_impl->Opened();
    const Voice& voice = m_impl->voices.at(id);
    if (!voice.source) {
        return m_impl->Gain();
    }
    m_impl->Bind();
    ALfloat gain = 0.f;
    alGetSourcef(voice.source, AL_GAIN, &gain);
    return gain;
}

int AudioSystem::bufferCount() const {
    return static_cast<int>(m_impl->buffers.size());
}

}  // namespace engine

/*
 * Ties one audio voice to the life of a component: OnCreate acquires it, Play and Stop drive it,
 * and OnDestroy hands it back. Without a voice, isPlaying gives false and Stop does nothing.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"

#include <spdlog/spdlog.h>

namespace engine {

// The voice is left at kNoVoice, as two players sharing one would cut each other off.
SoundPlayer::SoundPlayer(const SoundPlayer& other)
    : Cloneable(other), m_clip(other.m_clip), m_pitch(other.m_pitch), m_loop(other.m_loop) {}

void SoundPlayer::OnCreate() {
    m_audio = &AudioSystem::Of(host());
    m_voice = m_audio->AcquireVoice();
}

void SoundPlayer::OnDisable() {
    Stop();
}

void SoundPlayer::OnDestroy() {
    if (m_voice != kNoVoice) {
        m_audio->ReleaseVoice(m_voice);
        m_voice = kNoVoice;
    }
}

bool SoundPlayer::isPlaying() const {
    return m_voice != kNoVoice && m_audio->IsPlaying(m_voice);
}

void SoundPlayer::Play() {
    if (!isActiveAndEnabled()) {
        spdlog::warn("Audio: the sound player of '{}' is not active; '{}' is not played",
                     gameObject().name(), m_clip ? m_clip->name() : "no clip");
        return;
    }
    // Clip, pitch and loop are read here, so later changes to them wait for the next Play.
    m_audio->Play(m_voice, m_clip, m_pitch, m_loop);
}

void SoundPlayer::Stop() {
    if (m_voice != kNoVoice) {
        m_audio->Stop(m_voice);
    }
}

}  // namespace engine

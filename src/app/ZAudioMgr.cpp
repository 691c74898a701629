/*
 * Plays effects on a fixed pool of players created in OnCreate, which has to run before a sound
 * can be heard. The shorter PlaySFX overloads fill in defaults for the full one.
 */
#include "app/ZAudioMgr.h"

#include "engine/audio/SoundPlayer.h"

void ZAudioMgr::OnCreate() {
    m_listAudioSource.clear();
    m_listAudioSource.reserve(kPlayerCount);
    for (int i = 0; i < kPlayerCount; ++i) {
        m_listAudioSource.push_back(&gameObject().AddComponent<engine::SoundPlayer>());
    }
}

void ZAudioMgr::PlaySFX(const Clip& clip) {
    PlaySFX(clip, false, 1.f);
}

void ZAudioMgr::PlaySFX(const Clip& clip, float pitch) {
    PlaySFX(clip, false, pitch);
}

void ZAudioMgr::PlaySFX(const Clip& clip, bool looping) {
    PlaySFX(clip, looping, 1.f);
}

void ZAudioMgr::PlaySFX(const Clip& clip, bool looping, float pitch) {
    engine::SoundPlayer* player = FindIdlePlayer();
    // With every player busy the new sound is dropped rather than cutting another off.
    if (!player) {
        return;
    }
    // A reused player may still carry the pitch and loop setting of its last clip.
    player->SetPitch(pitch);
    player->SetLoop(looping);
    player->SetClip(clip);
    player->Play();
}

void ZAudioMgr::StopSFX(const Clip& clip) {
    // One clip can sound on several players at once, so the search goes on after a match.
    for (engine::SoundPlayer* player : m_listAudioSource) {
        if (player->clip() == clip) {
            player->Stop();
        }
    }
}

engine::SoundPlayer* ZAudioMgr::FindIdlePlayer() const {
    for (engine::SoundPlayer* player : m_listAudioSource) {
        if (!player->isPlaying()) {
            return player;
        }
    }
    return nullptr;
}

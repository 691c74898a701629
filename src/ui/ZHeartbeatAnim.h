#pragma once

#include "engine/Behaviour.h"

#include <memory>

namespace engine {
class AudioClip;
}

// Beats its object like a heart: up to `scaleUp` and back to `defaultScale` (each in
// `timeScale` seconds), then a pause of `timeHeartbeat` seconds, forever. Each beat plays
// `m_audioBeat` when there is one. With reduced motion the object stays at `defaultScale` and
// only the beats are heard.
class ZHeartbeatAnim : public engine::Cloneable<ZHeartbeatAnim> {
public:
    float scaleUp = 1.3f;
    float defaultScale = 1.f;
    float timeScale = 0.2f;
    float timeHeartbeat = 2.f;
    std::shared_ptr<engine::AudioClip> m_audioBeat;

    void OnStart() override;
    void Heartbeat();
    void HeartbeatDown();
    void Wait();

private:
    void PlayBeat();
};

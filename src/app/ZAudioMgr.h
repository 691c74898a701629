#pragma once

#include "app/ZSingleton.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class SoundPlayer;
}  // namespace engine

// The sound-effect player: a fixed bank of 16 sound players on its own object, made once
// when the service is created. A request plays on the first idle player in list order and
// is dropped silently while all 16 are busy.
//   ZAudioMgr::Instance()->PlaySFX(m_audioJump, host().random().RangeFloat(0.9f, 1.2f));
class ZAudioMgr : public engine::Cloneable<ZAudioMgr, ZSingleton<ZAudioMgr>> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr int kPlayerCount = 16;

    ZAudioMgr() = default;
    // A copy makes players of its own when it is created.
    ZAudioMgr(const ZAudioMgr& other) : Cloneable(other) {}

    // Once at pitch 1.
    void PlaySFX(const Clip& clip);
    // Once at `pitch` (1 = normal).
    void PlaySFX(const Clip& clip, float pitch);
    // At pitch 1, looping when asked.
    void PlaySFX(const Clip& clip, bool looping);
    void PlaySFX(const Clip& clip, bool looping, float pitch);
    // Stops every player holding `clip`.
    void StopSFX(const Clip& clip);

    void OnCreate() override;

    std::vector<engine::SoundPlayer*> m_listAudioSource;

private:
    engine::SoundPlayer* FindIdlePlayer() const;
};

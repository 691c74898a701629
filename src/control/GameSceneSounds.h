#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

// The controller's sound clips: the buttons and confirmations, the outcomes of an attempt,
// the rewards and the coin bar's fills. A missing clip (null) plays nothing.
struct GameSceneSounds {
    std::shared_ptr<engine::AudioClip> m_audioButton;
    std::shared_ptr<engine::AudioClip> m_audioConfirm;
    std::shared_ptr<engine::AudioClip> m_audioError;
    std::shared_ptr<engine::AudioClip> m_audioDie;
    std::shared_ptr<engine::AudioClip> m_audioScore;
    std::shared_ptr<engine::AudioClip> m_audioReward;
    std::shared_ptr<engine::AudioClip> m_audioSuccess;
    std::shared_ptr<engine::AudioClip> m_audioCoin;
    std::shared_ptr<engine::AudioClip> m_audioAddCoinGain;
    std::shared_ptr<engine::AudioClip> m_audioAddCoinFull;
    std::shared_ptr<engine::AudioClip> m_audioLevelFinished;
};

#pragma once

#include "engine/Math.h"
#include "modes/KVGamesceneInstance.h"

// A bare flight mode without poles: the character flies on at a slow fixed speed under a close
// camera until it touches something. A stage built around it supplies any obstacles.
class KVGamesceneLevel : public engine::Cloneable<KVGamesceneLevel, KVGamesceneInstance> {
public:
    static constexpr float kForwardSpeed = 40.f;
    static constexpr float kFlapSpeed = 220.f;
    static constexpr engine::Vec3 kCameraOffset{-5.f, 35.1f, -90.f};

    void OnStart() override;
    void Gamescene_Setuplevel(bool hardreset) override;
    void Gamescene_ButtonDown() override;
    void Gamescene_Update() override;
    void Gamescene_Die() override;
    void Gamescene_Unloadlevel() override;
    bool ScoreEndsAttempt() const override { return false; }

    MODE_STATE_LEVEL m_eModeState = MODE_STATE_LEVEL::DIE;
};

#pragma once

#include "control/KVGamesceneInstance.h"
#include "engine/Behaviour.h"
#include "modes/CameraRig.h"

namespace engine {
class GameObject;
}

class PWCharacter;

// The jump mode: the agent runs by itself, a tap makes it jump, and it must pass the gap of the
// jump obstacles to reach the goal. Every outcome resets the character 1.5 s later.
class PWJump : public engine::Cloneable<PWJump, KVGamesceneInstance> {
public:
    static constexpr float kResetDelay = 1.5f;

    void OnCreate() override;

    void Gamescene_ButtonDown() override;
    void Gamescene_Die() override;
    void Gamescene_Setuplevel(bool hardreset) override;
    // Leaving the mode drops the pending next attempt, which would otherwise reset the
    // character and take the camera while another mode plays.
    void Gamescene_Unloadlevel() override;
    std::optional<MODE_STATE_LEVEL> ModeState() const override { return m_eModeState; }
    void DieRoutine();

    engine::GameObject* m_objectCharacter = nullptr;
    const engine::GameObject* m_prefabParticles = nullptr;
    const engine::GameObject* m_prefabParticlesRed = nullptr;
    const engine::GameObject* m_prefabCharClones = nullptr;
    // The view over the start, the barriers and the goal; every set-up puts the camera there.
    CameraRig m_cameraRig;
    MODE_STATE_LEVEL m_eModeState = MODE_STATE_LEVEL::IDLE;

private:
    PWCharacter* character() const;
};

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <memory>

namespace engine {
class AudioClip;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class ZPolesManager;

enum class PWCHAR_STATE { IDLE = 0, RUN = 1, JUMP = 2, DIE = 3 };

// The running agent of the jump mode: runs right at its agent's speed, jumps on taps (again and
// again in the air), scores on the goal zone and breaks into particles on anything deadly.
class PWCharacter : public engine::Cloneable<PWCharacter> {
public:
    static constexpr int kFreezingAgent = 6;
    static constexpr int kSplittingAgent = 7;
    static constexpr int kClones = 3;
    static constexpr float kSpin = -300.f;
    static constexpr float kFirstJump = 15.f;
    static constexpr float kAirJump = 12.5f;

    void OnStart() override;
    void Update() override;
    void OnTriggerBegin(engine::GameObject& other) override;
    void OnCollisionBegin(engine::GameObject& other) override;

    void Jump();
    void Reset();
    void Die(bool splash);
    void DieClone();

    engine::SpriteRenderer* m_rendererCharacter = nullptr;
    const engine::GameObject* m_prefabParticles = nullptr;
    const engine::GameObject* m_prefabParticlesRed = nullptr;
    const engine::GameObject* m_prefabCharClones = nullptr;
    ZPolesManager* m_scriptPolesMgr = nullptr;
    std::shared_ptr<engine::AudioClip> m_audioJump;
    engine::Rigidbody2D* m_RigidBody2D = nullptr;

    PWCHAR_STATE m_eState = PWCHAR_STATE::IDLE;
    int m_currentJump = 0;
    float m_currentSpeed = 0.f;
    int m_currentAgent = 0;
    int m_currentClones = kClones;
    float m_currentScale = 1.f;
    engine::Color m_currentColor{1.f};
    engine::Color m_currentColorTail{1.f};

private:
    void ApplyAgent();
    void Split();
};

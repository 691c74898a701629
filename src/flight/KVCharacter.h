#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"

#include "engine/TweenRef.h"
#include "flight/FlightRules.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class TrailRenderer;
namespace ui {
class RectTransform;
}
}  // namespace engine

struct FlightPreset;

// The flying character of the pole modes. A mode makes it flap on every tap; the physics moves
// it under gravity; its contacts turn a pipe or the floor into death, a pole's gap trigger into
// a score and a pole coin into a coin flying to the coin counter. Its one state is the dead flag.
class KVCharacter : public engine::Cloneable<KVCharacter> {
public:
    // Extra downward force on a falling body, every physics step.
    static constexpr float kFallingForce = -300.f;

    void OnStart() override;
    void FixedUpdate() override;
    void OnCollisionBegin(engine::GameObject& other) override;
    void OnTriggerBegin(engine::GameObject& other) override;

    // The rules of the mode setting up a run; the trails take theirs at the next reset.
    void SetFlightRules(const FlightRules& rules) { m_flightRules = rules; }
    void Reset();
    void Flap(float _baseJumpSpeed);
    void DipDown();
    void Die();
    void Land();
    void Coin_AddCoinRoutine();

    // Bound in scene data only.
    void Rotate();
    void FlipDown();
    void Move();
    void BackInTime();
    void Coin_Fadeout();

    engine::GameObject* m_objectTrail = nullptr;
    std::shared_ptr<engine::AudioClip> m_audioFlap;
    std::shared_ptr<engine::AudioClip> m_audioBumpCoin;
    engine::ParticleSystem* m_particleSystem = nullptr;
    bool m_isDead = false;
    engine::ui::RectTransform* m_CoinBarRect = nullptr;
    engine::Rigidbody2D* m_RigidBody2D = nullptr;
    std::vector<engine::TrailRenderer*> m_TrailRenderers;
    std::vector<float> m_TrailNormalTimes;
    bool m_isInit = false;
    engine::GameObject* m_objectCoin = nullptr;
    engine::GameObject* currentCoinObject = nullptr;

private:
    void StartSkinAnimation();
    void ApplyPreset(const FlightPreset& preset, float baseSpeed);
    void Squash();
    // Turns about z to the absolute `degrees`.
    engine::TweenRef TurnTo(float degrees, float duration, engine::Ease ease);
    void FlyCoin(engine::GameObject& coin);
    float Angle() const;

    FlightRules m_flightRules;
};

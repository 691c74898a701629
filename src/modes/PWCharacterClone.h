#pragma once

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

class PWCharacter;

// One of the three copies a splitting agent breaks into: it runs a little faster than its
// parent, scores on the goal zone, and breaks on anything that is not a player.
class PWCharacterClone : public engine::Cloneable<PWCharacterClone> {
public:
    static constexpr float kExtraSpeed = 4.5f;

    void Update() override;
    void OnTriggerBegin(engine::GameObject& other) override;
    void OnCollisionBegin(engine::GameObject& other) override;
    void Jump();

    PWCharacter* m_currentParent = nullptr;
    float m_currentSpeed = 1.f;
    const engine::GameObject* m_prefabParticles = nullptr;
    const engine::GameObject* m_prefabParticlesRed = nullptr;

private:
    engine::Rigidbody2D* body() const;
};

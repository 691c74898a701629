#pragma once

#include "engine/Behaviour.h"

class KVCharacter;

// A collider of the character that lands it when it touches the floor upright.
class KCCharacterChecker : public engine::Cloneable<KCCharacterChecker> {
public:
    // Upright: the z angle, as the engine reports it (0 to 360), within this of 0 from above.
    static constexpr float kUprightDegrees = 10.f;

    void OnCollisionBegin(engine::GameObject& other) override;
    void RemapReferences(const engine::CloneMap& map) override;

    KVCharacter* m_scriptCharacter = nullptr;
};

#pragma once

#include "engine/Behaviour.h"

// A collider of the character that reports its death when it touches the floor.
class KCCharacterDieChecker : public engine::Cloneable<KCCharacterDieChecker> {
public:
    void OnStart() override;
    void OnCollisionBegin(engine::GameObject& other) override;
};

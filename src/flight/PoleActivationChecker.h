#pragma once

#include "engine/Behaviour.h"

class PoleObject;

// The trigger ahead of a pole: the character arriving starts the pole's gap behaviour.
class PoleActivationChecker : public engine::Cloneable<PoleActivationChecker> {
public:
    void OnTriggerBegin(engine::GameObject& other) override;
    void RemapReferences(const engine::CloneMap& map) override;

    PoleObject* m_scriptPole = nullptr;
};

/*
 * Forwards the player's arrival to the pole, whose Activate() ignores repeats until a behaviour
 * that needs the trigger is set again.
 */
#include "flight/PoleActivationChecker.h"

#include "engine/GameObject.h"
#include "flight/PoleObject.h"

void PoleActivationChecker::OnTriggerBegin(engine::GameObject& other) {
    if (other.CompareTag("Player") && m_scriptPole) {
        m_scriptPole->Activate();
    }
}

void PoleActivationChecker::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_scriptPole, map);
}

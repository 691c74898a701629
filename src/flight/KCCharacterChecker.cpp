#include "flight/KCCharacterChecker.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "flight/KVCharacter.h"

void KCCharacterChecker::OnCollisionBegin(engine::GameObject& other) {
    if (!other.CompareTag("Floor") || !m_scriptCharacter) {
        return;
    }
    // Reported from 0 to 360, so a tilt to 350 degrees is not upright here.
    const float angle = engine::WrapDegrees(m_scriptCharacter->transform().localEulerAngles().z);
    if (angle > -kUprightDegrees && angle < kUprightDegrees) {
        m_scriptCharacter->Land();
    }
}

void KCCharacterChecker::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_scriptCharacter, map);
}

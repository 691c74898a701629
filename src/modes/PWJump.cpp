/*
 * Connects the game's events to the running character: a press jumps, and a death schedules a
 * fresh set-up, which places the camera and resets the character.
 */
#include "modes/PWJump.h"

#include "app/ZObjectMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "modes/PWCharacter.h"

void PWJump::OnCreate() {
    ZObjectMgr* pool = ZObjectMgr::Instance();
    pool->AddNewObject(m_prefabParticles->name(), 15, &gameObject());
    pool->AddNewObject(m_prefabParticlesRed->name(), 5, &gameObject());
    // Enough for one split, which spawns three copies.
    pool->AddNewObject(m_prefabCharClones->name(), 3, &gameObject());
}

void PWJump::Gamescene_ButtonDown() {
    if (m_eModeState != MODE_STATE_LEVEL::DIE) {
        character()->Jump();
    }
}

void PWJump::Gamescene_Die() {
    // Tied to this object, so that the Cancel() in Gamescene_Unloadlevel() also drops a waiting
    // reset.
    host().tweens().DelayedCall(
        kResetDelay, [this] { DieRoutine(); }, &gameObject());
}

void PWJump::DieRoutine() {
    Gamescene_Setuplevel(false);
}

void PWJump::Gamescene_Setuplevel(bool /*hardreset*/) {
    m_cameraRig.PlaceMainCamera();
    character()->Reset();
}

void PWJump::Gamescene_Unloadlevel() {
    host().tweens().Cancel(gameObject());
}

PWCharacter* PWJump::character() const {
    return m_objectCharacter->GetComponent<PWCharacter>();
}

/*
 * Runs a flight without poles: set-up puts the character at its start in IDLE, every INGAME frame
 * drives it forward with the camera in step, and death ends the drive by leaving that state.
 */
#include "modes/KVGamesceneLevel.h"

#include "app/ZCameraMgr.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/KVCharacter.h"

#include <spdlog/spdlog.h>

void KVGamesceneLevel::OnStart() {
    m_eModeState = MODE_STATE_LEVEL::IDLE;
}

void KVGamesceneLevel::Gamescene_Setuplevel(bool hardreset) {
    // A soft set-up of a level still waiting changes nothing; after a flight or death, or with
    // hardreset, everything below runs.
    if (!hardreset && m_eModeState == MODE_STATE_LEVEL::IDLE) {
        return;
    }
    GameScene& game = *GameScene::instance;
    m_scriptCharacter->SetFlightRules(rules().flight);
    m_scriptCharacter->Reset();
    if (game.widgets().m_objectCharacterRoot) {
        m_scriptCharacter->transform().SetPosition(
            game.widgets().m_objectCharacterRoot->transform().position());
    }
    if (engine::Rigidbody2D* body = m_scriptCharacter->m_RigidBody2D) {
        body->SetIsKinematic(true);
        body->SetVelocity({0.f, 0.f});
    }
    game.ResetCamera();
    gameObject().SetActive(true);
    transform().SetLocalEulerAngles(engine::Vec3(0.f));
    m_eModeState = MODE_STATE_LEVEL::IDLE;
    spdlog::warn("Setup Level");
    game.SetState(GAME_STATE::IDLE);
}

void KVGamesceneLevel::Gamescene_Update() {
    if (m_eModeState != MODE_STATE_LEVEL::INGAME) {
        return;
    }
    engine::Rigidbody2D* body = m_scriptCharacter->m_RigidBody2D;
    // Only x is overwritten; y keeps what gravity and the flaps made of it.
    body->SetVelocity({kForwardSpeed, body->velocity().y});
    if (ZCameraMgr::instance) {
        // The camera follows in x alone: a character at x 100 puts it at (95, 35.1, -90).
        const float x = m_scriptCharacter->transform().position().x + kCameraOffset.x;
        ZCameraMgr::instance->transform().SetPosition({x, kCameraOffset.y, kCameraOffset.z});
    }
}

void KVGamesceneLevel::Gamescene_Die() {
    m_eModeState = MODE_STATE_LEVEL::DIE;
}

/*
 * Adds a volcano backdrop to the pole run. It is hidden on creation and on unload, shown after
 * set-up, and scrolled only in flight, ahead of the base class's frame step.
 */
#include "modes/KVGamesceneExtremeMode.h"

#include "app/ZCameraMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "flight/KVCharacter.h"
#include "flight/PoleObject.h"

void KVGamesceneExtremeMode::OnCreate() {
    PoleModeBase::OnCreate();
    SetVolcanoShown(false);
}

void KVGamesceneExtremeMode::SetVolcanoShown(bool shown) {
    // The volcano is optional; without one, showing and scrolling do nothing.
    if (m_VolcanoTransform) {
        m_VolcanoTransform->gameObject().SetActive(shown);
    }
}

void KVGamesceneExtremeMode::AfterSetup() {
    SetVolcanoShown(true);
}

void KVGamesceneExtremeMode::OnPolePlaced(PoleObject& pole) {
    pole.Behavior_GapFixed();
}

void KVGamesceneExtremeMode::Gamescene_Update() {
    if (m_eModeState == MODE_STATE_LEVEL::INGAME) {
        ScrollVolcano();
    }
    PoleModeBase::Gamescene_Update();
}

void KVGamesceneExtremeMode::ScrollVolcano() {
    if (!m_VolcanoTransform) {
        return;
    }
    const float step = m_VolcanoParallaxSpeed * host().time().deltaTime;
    // The step is taken in world space, while the wrap test and the new place are local to the
    // parent. Wrapping drops any overshoot past the limit.
    m_VolcanoTransform->SetPosition(m_VolcanoTransform->position() - engine::Vec3(step, 0.f, 0.f));
    if (m_VolcanoTransform->localPosition().x < m_VolcanoOffPos.x) {
        m_VolcanoTransform->SetLocalPosition({m_VolcanoOffPos.y, kVolcanoY, kVolcanoZ});
    }
}

engine::Vec3 KVGamesceneExtremeMode::camToBirdPos() const {
    // Only x follows the character; y and z are fixed, so flaps do not move this point.
    const engine::Vec3& flying = rules().camera.flying;
    return {m_scriptCharacter->transform().position().x + flying.x, flying.y, flying.z};
}

void KVGamesceneExtremeMode::Gamescene_Score() {
    PoleObject* pole = SpawnPole();
    SetLightColor(ScoreBand());
    if (ShowLevelMessage() && pole) {
        pole->EmitSuccess();
    }
}

void KVGamesceneExtremeMode::Gamescene_Unloadlevel() {
    SetVolcanoShown(false);
    PoleModeBase::Gamescene_Unloadlevel();
}

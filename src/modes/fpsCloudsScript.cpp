/*
 * Moves a cloud sheet and its child copy as one: only the outer sheet runs Update, and the copy
 * follows through its parent.
 */
#include "modes/fpsCloudsScript.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"

void fpsCloudsScript::OnCreate() {
    gameObject().SetActive(false);
}

void fpsCloudsScript::OnStart() {
    engine::GameObject& copy = scene().Instantiate(gameObject());
    // The copy rides on this sheet: it must neither copy itself again nor move on its own.
    copy.GetComponent<fpsCloudsScript>()->SetEnabled(false);
    engine::Transform& sheet = copy.transform();
    sheet.SetParent(&transform(), false);
    sheet.SetLocalPosition(kSecondSheetOffset);
    sheet.SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    sheet.SetLocalScale(engine::Vec3(1.f));
    copy.SetActive(true);
    // The resting place is taken at start, so a later move of the sheet does not change where it
    // snaps back to.
    m_NormalPos = transform().localPosition();
}

void fpsCloudsScript::Update() {
    if (!m_isMoving) {
        return;
    }
    const float step = m_MoveSpeed * host().time().deltaTime;
    // The step is taken in world space, but the limit is checked on local z, so the parent's
    // rotation decides how the drift counts.
    transform().SetPosition(transform().position() - engine::Vec3(step, 0.f, 0.f));
    if (transform().localPosition().z < m_loopZpos) {
        transform().SetLocalPosition(m_NormalPos);
    }
}

/*
 * Between StartLava and StopLava, lifts its own object one unit a second and the floor object by
 * INIT_LAVA_SPEED units.
 */
#include "flight/CameraLavaMode.h"

#include "engine/GameObject.h"
#include "engine/Host.h"

void CameraLavaMode::StartLava(int p_curLevel) {
    m_curLevel = p_curLevel;
    // Level 0 also divides by 5, hence the separate test; levels 5 and 10 take a speed of 3 to 4,
    // then 5.
    if (p_curLevel != 0 && p_curLevel % 5 == 0) {
        INIT_LAVA_SPEED += 1;
    }
    m_isLavaRising = true;
}

// The rising flag and the camera's own height stay as they are.
void CameraLavaMode::Reset() {
    INIT_LAVA_SPEED = kResetSpeed;
    if (m_floorObject) {
        engine::Vec3 position = m_floorObject->transform().localPosition();
        position.y = kFloorRestHeight;
        m_floorObject->transform().SetLocalPosition(position);
    }
}

void CameraLavaMode::Update() {
    if (!m_isLavaRising) {
        return;
    }
    const float dt = host().time().deltaTime;
    transform().Translate({0.f, dt, 0.f});
    if (m_floorObject) {
        m_floorObject->transform().Translate({0.f, float(INIT_LAVA_SPEED) * dt, 0.f});
    }
}

void CameraLavaMode::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_floorObject, map);
}

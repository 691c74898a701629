/*
 * Measures the obstacles' edges each frame and extrapolates them by adding predicted motion to the
 * last measurement. Observe reads the colliders' world boxes and feeds four trackers with local
 * heights. The edge queries then add each tracker's predicted change to the measured edge. Their
 * results mean something only after an Observe that left the forecast ready.
 */
#include "autoplay/JumpForecast.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "flight/ZPolesManager.h"

#include <cmath>

namespace {

// The barriers sway a fraction of a unit per frame and the ground a few hundredths; a bigger
// change is a reset putting them in place.
constexpr float kBarrierTeleport = 0.1f;
constexpr float kGroundTeleport = 0.2f;
// The swing's bounds and speed are given rather than learnt, so a sudden jump need not restart its
// tracker.
constexpr float kNeverTeleports = 1e9f;

struct Box {
    float left, right, bottom, top;
};

// The world box of an object's box collider (the stage keeps them unrotated).
bool ColliderBox(const engine::GameObject* object, Box& box) {
    const auto* collider = object ? object->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!collider) {
        return false;
    }
    const engine::Transform& t = object->transform();
    const engine::Vec3 center = t.TransformPoint(engine::Vec3(collider->offset(), 0.f));
    // The absolute scale keeps the half extents positive when an object is mirrored.
    const engine::Vec2 half = collider->ScaledHalfExtents(glm::abs(engine::Vec2(t.lossyScale())));
    box = {center.x - half.x, center.x + half.x, center.y - half.y, center.y + half.y};
    return true;
}

}  // namespace

JumpForecast::JumpForecast()
    : m_swing(kNeverTeleports),
      m_top(kBarrierTeleport),
      m_bottom(kBarrierTeleport),
      m_ground(kGroundTeleport) {
    m_swing.SetBounds(ZPolesManager::kLowHeight, ZPolesManager::kHighHeight);
}

void JumpForecast::Observe(const ZPolesManager& poles, int level, float dt) {
    Box top{};
    Box bottom{};
    Box ground{};
    // If a collider is missing, the earlier edges and trackers stay as they were and only
    // readiness is lost.
    m_ready = ColliderBox(poles.m_objectTop, top) && ColliderBox(poles.m_objectBottom, bottom) &&
              ColliderBox(poles.m_objectGround, ground);
    if (!m_ready) {
        return;
    }
    // Ranges and speeds learnt on the former level would mislead the predictions. The swing keeps
    // its state, as its bounds do not depend on the level.
    if (level != m_level) {
        m_level = level;
        m_top.Clear();
        m_bottom.Clear();
        m_ground.Clear();
    }
    m_topEdge = top.bottom;
    m_bottomEdge = bottom.top;
    m_groundTop = ground.top;
    m_columnX = 0.5f * (top.left + top.right);
    m_columnHalfWidth = 0.5f * (top.right - top.left);
    // The time is taken as that of one full sweep from low to high. A zero speed makes the tracker
    // predict no movement.
    m_swing.SetSpeed(poles.m_currentTime > 0.f
                         ? (ZPolesManager::kHighHeight - ZPolesManager::kLowHeight) /
                               poles.m_currentTime
                         : 0.f);
    m_swing.Observe(poles.transform().localPosition().y, dt);
    m_top.Observe(poles.m_objectTop->transform().localPosition().y, dt);
    m_bottom.Observe(poles.m_objectBottom->transform().localPosition().y, dt);
    m_ground.Observe(poles.m_objectGround->transform().localPosition().y, dt);
}

float JumpForecast::SwingShift(float seconds) const {
    return m_swing.Predict(seconds) - m_swing.value();
}

float JumpForecast::TopEdge(float seconds) const {
    // The two motions add up: a swing of +0.5 and a sway of -0.1 raise the edge by 0.4.
    return m_topEdge + SwingShift(seconds) + m_top.Predict(seconds) - m_top.value();
}

float JumpForecast::BottomEdge(float seconds) const {
    return m_bottomEdge + SwingShift(seconds) + m_bottom.Predict(seconds) - m_bottom.value();
}

float JumpForecast::GroundTop(float seconds) const {
    // The swing is left out here, since it is applied to the barriers alone.
    return m_groundTop + m_ground.Predict(seconds) - m_ground.value();
}

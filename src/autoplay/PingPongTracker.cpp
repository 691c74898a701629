/*
 * Turns successive samples of a moving value into a direction, a speed and a range, then folds
 * future travel back and forth within that range. Observe updates this state once per sample, and
 * Predict only reads it. Values given through SetBounds and SetSpeed are never overwritten by
 * learning.
 */
#include "autoplay/PingPongTracker.h"

#include <algorithm>
#include <cmath>

namespace {
// Changes smaller than this are rounding, not motion.
constexpr float kStill = 1e-6f;
// A prediction never needs more turns than this (seconds ahead over the shortest swing).
constexpr int kMaxTurns = 32;
}  // namespace

void PingPongTracker::SetBounds(float low, float high) {
    m_low = low;
    m_high = high;
    m_knownBounds = true;
}

void PingPongTracker::SetSpeed(float speed) {
    m_speed = speed;
    m_knownSpeed = true;
}

// The learnt range stays until the next Observe, which collapses it to the new value.
void PingPongTracker::Clear() {
    m_seen = false;
    m_direction = 0;
    if (!m_knownSpeed) {
        m_speed = 0.f;
    }
}

void PingPongTracker::Observe(float value, float dt) {
    const float delta = value - m_value;
    if (!m_seen || std::abs(delta) > m_teleport || !(dt > 0.f)) {
        Clear();
        m_seen = true;
        m_value = value;
        if (!m_knownBounds) {
            m_low = m_high = value;
        }
        return;
    }
    m_value = value;
    if (std::abs(delta) <= kStill) {
        // Speed and range survive a pause; only the direction is dropped, so predictions hold the
        // value still.
        m_direction = 0;
        return;
    }
    const int direction = delta > 0.f ? 1 : -1;
    // A frame with a turn in it moves less than a full step, so it does not tell the speed.
    if (!m_knownSpeed && (direction == m_direction || m_speed <= 0.f)) {
        // A first speed is accepted from any moving frame, and later ones only when the direction
        // repeats.
        m_speed = std::abs(delta) / dt;
    }
    m_direction = direction;
    if (!m_knownBounds) {
        m_low = std::min(m_low, value);
        m_high = std::max(m_high, value);
    }
}

bool PingPongTracker::ExtendingRange() const {
    if (m_knownBounds) {
        return false;
    }
    // At the edge of the range seen so far and moving outwards, the real turning point is still
    // unknown.
    return (m_direction > 0 && m_value >= m_high) || (m_direction < 0 && m_value <= m_low);
}

float PingPongTracker::Predict(float seconds) const {
    if (m_direction == 0 || m_speed <= 0.f || seconds <= 0.f) {
        return m_value;
    }
    // Folding within a range of almost no width would use up the turns without getting anywhere.
    if (ExtendingRange() || m_high - m_low <= kStill) {
        return m_value + float(m_direction) * m_speed * seconds;
    }
    float position = std::clamp(m_value, m_low, m_high);
    float travel = m_speed * seconds;
    int direction = m_direction;
    // In a range of 0 to 10, a value of 8 rising with 5 to travel uses 2 to reach the top and 3 to
    // come down to 7.
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        const float room = direction > 0 ? m_high - position : position - m_low;
        if (travel <= room) {
            return position + float(direction) * travel;
        }
        travel -= room;
        position = direction > 0 ? m_high : m_low;
        direction = -direction;
    }
    // When the turns run out, the bound last reached is the answer.
    return position;
}

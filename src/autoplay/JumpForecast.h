#pragma once

#include "autoplay/PingPongTracker.h"

class ZPolesManager;

// Where the jump obstacles will be: the gap's edges and the ground's top, in world units, a
// while from now. It watches the swinging assembly (whose bounds and pace the obstacles
// tell), the barriers' own sway and the ground's sway, one observation per frame.
class JumpForecast {
public:
    JumpForecast();

    // Reads the obstacles as they are now; `level` is the controller's level, whose changes
    // reshape the gap.
    void Observe(const ZPolesManager& poles, int level, float dt);
    bool ready() const { return m_ready; }

    float columnX() const { return m_columnX; }
    float columnHalfWidth() const { return m_columnHalfWidth; }
    // Lower edge of the top barrier, upper edge of the bottom one, top of the ground.
    float TopEdge(float seconds) const;
    float BottomEdge(float seconds) const;
    float GroundTop(float seconds) const;

private:
    // How far the swing moves the gap in `seconds`.
    float SwingShift(float seconds) const;

    PingPongTracker m_swing;
    PingPongTracker m_top;
    PingPongTracker m_bottom;
    PingPongTracker m_ground;
    float m_topEdge = 0.f;
    float m_bottomEdge = 0.f;
    float m_groundTop = 0.f;
    float m_columnX = 0.f;
    float m_columnHalfWidth = 0.f;
    int m_level = 0;
    bool m_ready = false;
};

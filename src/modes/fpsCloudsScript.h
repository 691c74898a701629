#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// The perspective mode's cloud layer. Hidden until the mode shows it; the first time it is
// shown it makes one copy of itself as its child, a second sheet further along the flight,
// and while moving it drifts against the flight along world x and snaps back to its resting
// place once it has travelled past `m_loopZpos` (its local z axis runs along the flight).
class fpsCloudsScript : public engine::Cloneable<fpsCloudsScript> {
public:
    // Where the second sheet travels, relative to the first.
    static constexpr engine::Vec3 kSecondSheetOffset{0.f, -83.f, 504.f};

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    bool IsMoving() const { return m_isMoving; }
    void SetIsMoving(bool moving) { m_isMoving = moving; }

    float m_MoveSpeed = 4.f;
    float m_loopZpos = -251.f;
    engine::Vec3 m_NormalPos{0.f};
    bool m_isMoving = false;
};

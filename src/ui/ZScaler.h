#pragma once

#include "engine/Behaviour.h"

// A soft pulse: its object swells by 0.02 on every axis and back, forever (held still with reduced
// motion).
class ZScaler : public engine::Cloneable<ZScaler> {
public:
    ZScaler() = default;

    void OnStart() override;

protected:
    // Seconds of one swell (and of one shrink).
    explicit ZScaler(float period) : m_period(period) {}

private:
    float m_period = 0.2f;
};

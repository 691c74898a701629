#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Breathes its object's scale in a sine wave of random pace and depth, on unscaled time
// (it keeps breathing while the game is paused). Each activation draws a new wave around
// the x scale it saw at its first activation.
class ScaleEaseInOut : public engine::Cloneable<ScaleEaseInOut> {
public:
    // (min, max) of the wave's angular pace and of its depth.
    engine::Vec2 m_RandomAmplitude{0.f};
    engine::Vec2 m_RandomMagnitude{0.f};
    // Swell only above the base scale.
    bool m_onlyPositive = false;

    float m_currentTime = 0.f;
    bool m_toInverse = false;
    float m_Amplitude = 0.f;
    float m_Magnitude = 0.f;
    float m_NormalScale = 0.f;
    bool m_isInit = false;

    void OnEnable() override;
    void Update() override;
    void RefreshSineWave();
};

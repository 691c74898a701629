/*
 * Pulses the object's x and y scale along a sine wave around the scale it had when first enabled,
 * drawing a new phase, direction, speed and height at each enabling.
 */
#include "ui/ScaleEaseInOut.h"

#include "engine/Host.h"
#include "engine/Transform.h"

#include <cmath>

void ScaleEaseInOut::OnEnable() {
    // Taken once, because at a later enabling the scale may be mid-wave and the base would drift.
    if (!m_isInit) {
        m_NormalScale = transform().localScale().x;
        m_isInit = true;
    }
    transform().SetLocalScale({m_NormalScale, m_NormalScale, 1.f});
    engine::Random& random = host().random();
    m_currentTime = random.RangeFloat(-10.f, 10.f);
    m_toInverse = random.RangeFloat(0.f, 100.f) > 50.f;
    m_Amplitude = random.RangeFloat(m_RandomAmplitude.x, m_RandomAmplitude.y);
    m_Magnitude = random.RangeFloat(m_RandomMagnitude.x, m_RandomMagnitude.y);
    RefreshSineWave();
}

void ScaleEaseInOut::Update() {
    const float direction = m_toInverse ? -1.f : 1.f;
    m_currentTime += host().time().unscaledDeltaTime * direction;
    RefreshSineWave();
}

void ScaleEaseInOut::RefreshSineWave() {
    const float wave = std::sin(m_currentTime * m_Amplitude) * m_Magnitude;
    // With a base of 1 and a wave of -0.2, s is 0.8, or 1.2 when m_onlyPositive is set.
    const float s = m_NormalScale + (m_onlyPositive ? std::abs(wave) : wave);
    transform().SetLocalScale({s, s, 1.f});
}

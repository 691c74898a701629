#pragma once

#include "engine/Behaviour.h"

namespace engine {
class ColorTarget;
}

// A pooled splash piece: it fades out over the last part of its life and then deactivates
// itself, so pieces never pile up on the stage between level set-ups.
class ParticleFade : public engine::Cloneable<ParticleFade> {
public:
    float lifetime = 1.4f;
    float fadeTime = 0.6f;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::ColorTarget* m_color = nullptr;
    float m_age = 0.f;
};

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

// One firework of the level mode's finish: every time the pool hands it out (it becomes
// active) it bursts in a colour drawn from its choices, softened by a random amount towards
// transparent, and once its sparks have burnt out it deactivates itself so the pool can hand
// it out again.
class LevelFireworkParticle : public engine::Cloneable<LevelFireworkParticle> {
public:
    // Alpha of the softest blend of a colour choice.
    static constexpr float kSoftAlpha = 0.35f;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::ParticleSystem* m_ParticleSystem = nullptr;
    std::vector<engine::Color> m_ColorChoices;
    // Sparks of one burst.
    int m_burstCount = 40;

private:
    engine::Routine Burst();

    engine::RoutineHandle m_burst;
};

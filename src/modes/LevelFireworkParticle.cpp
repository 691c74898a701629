/*
 * Plays one burst per activation as a routine that picks a colour, emits the sparks, waits out
 * their lifetime and then switches the object off.
 */
#include "modes/LevelFireworkParticle.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"

void LevelFireworkParticle::OnEnable() {
    // A routine left from an earlier activation would otherwise wake up and switch the object off
    // in the middle of the new burst.
    m_burst.Stop();
    m_burst = host().routines().Start(*this, Burst());
}

void LevelFireworkParticle::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_ParticleSystem, map);
}

engine::Routine LevelFireworkParticle::Burst() {
    if (m_ParticleSystem && !m_ColorChoices.empty()) {
        engine::Random& random = host().random();
        const engine::Color choice =
            m_ColorChoices[size_t(random.RangeInt(0, int(m_ColorChoices.size())))];
        const engine::Color soft(engine::Vec3(choice), kSoftAlpha);
        // Both ends share the same colour, so only alpha varies: for an opaque choice, halfway
        // gives 0.675.
        m_ParticleSystem->startColor = glm::mix(soft, choice, random.RangeFloat(0.f, 1.f));
    }
    if (m_ParticleSystem) {
        m_ParticleSystem->Clear();
        m_ParticleSystem->Emit(m_burstCount);
    }
    // A burst lasts as long as its sparks live.
    co_await engine::Wait(m_ParticleSystem ? m_ParticleSystem->startLifetime : 0.f);
    gameObject().SetActive(false);
}

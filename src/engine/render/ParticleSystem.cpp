/*
 * Simulates and draws short-lived particles kept in one array, with the live ones packed at the
 * front and counted by m_alive. Update ages and moves them, refills the slots of expired ones,
 * then turns the emission rate into calls to Emit, which appends behind the live ones. Draw walks
 * the same front part and adds one camera-facing quad per particle. Stop ends the stream but lets
 * live particles finish; Clear drops them and leaves the stream running.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Host.h"
#include "engine/Transform.h"
#include "engine/render/Billboard.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorSprite.h"
#include "engine/render/WorldBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

Texture* DotTexture() {
    static const std::shared_ptr<Sprite> dot =
        VectorSprite({1.f, 1.f}, 32).Circle({0.f, 0.f}, 0.48f, Color(1.f)).Rasterise();
    return dot ? dot->texture().get() : nullptr;
}

}  // namespace

void ParticleSystem::OnCreate() {
    // Its own draws, so effects do not shift the game's random sequence after start-up.
    m_random.Seed(static_cast<uint64_t>(host().random().RangeInt(0, 1 << 30)));
    EnsurePool();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::EnsurePool() {
    const auto size = static_cast<size_t>(std::max(maxParticles, 0));
    // maxParticles may change between calls, so Emit checks again; shrinking the pool drops the
    // particles past its new end.
    if (m_particles.size() != size) {
        m_particles.resize(size);
        m_alive = std::min(m_alive, maxParticles);
    }
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    const Vec3 origin = transform().position();
    const int room = static_cast<int>(m_particles.size()) - m_alive;
    for (int i = 0; i < std::min(count, room); ++i) {
        Vec3 direction = m_random.InsideUnitSphere();
        const float length = glm::length(direction);
        // A point too near the centre of the ball has no usable direction, so that particle goes
        // straight up.
        direction = length > 1e-4f ? direction / length : Vec3(0.f, 1.f, 0.f);
        Particle& p = m_particles[static_cast<size_t>(m_alive++)];
        p.position = origin + m_random.InsideUnitSphere() * shapeRadius;
        p.velocity = direction * startSpeed;
        p.color = startColor;
        p.size = startSize;
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.age = 0.f;
    }
}

void ParticleSystem::Play() {
    m_playing = true;
}

void ParticleSystem::Stop() {
    m_playing = false;
    m_emitDebt = 0.f;
}

void ParticleSystem::Clear() {
    m_alive = 0;
}

void ParticleSystem::Update() {
    const float dt = host().time().deltaTime;
    const Vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    for (int i = 0; i < m_alive;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Keep the live ones packed at the front.
            p = m_particles[static_cast<size_t>(--m_alive)];
            // i stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (m_playing && emissionRate > 0.f) {
        m_emitDebt += emissionRate * dt;
        // The fraction carries over: at 30 a second and frames of 1/60 s the debt reaches 0.5,
        // then 1.0, so one particle leaves every second frame.
        const int whole = static_cast<int>(std::floor(m_emitDebt));
        m_emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

void ParticleSystem::Draw(WorldBatch& batch, const FrameLighting& /*lighting*/) {
    Texture* texture = sprite ? sprite->texture().get() : DotTexture();
    const Color tint = sharedMaterial()->color;
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        Color c = p.color * tint;
        if (fadeOut) {
            c.a *= 1.f - p.age / p.lifetime;
        }
        batch.AddQuad(Billboard(batch.camera(), p.position, p.size * 0.5f, c), texture,
                      sortingOrder);
    }
}

}  // namespace engine

#pragma once

#include "engine/Random.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

// Bursts and streams of small camera-facing quads. Particles start at the object's position
// (within `shapeRadius`), fly off in random directions at `startSpeed`, fall with
// `gravityModifier` times standard gravity, and fade out over `startLifetime` seconds. They
// live in a pool of `maxParticles` made once; emitting never allocates, and a burst larger than
// the free room is cut short.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    int maxParticles = 256;
    float startSpeed = 5.f;
    float startLifetime = 1.f;
    float startSize = 0.5f;
    Color startColor{1.f};
    float gravityModifier = 0.f;
    float shapeRadius = 0.f;
    // Particles per second while playing.
    float emissionRate = 0.f;
    bool playOnAwake = false;
    // Alpha falls to zero over each particle's life.
    bool fadeOut = true;
    // Null draws soft round dots.
    std::shared_ptr<Sprite> sprite;

    void Emit(int count);
    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    // Removes every live particle.
    void Clear();
    int particleCount() const { return m_alive; }

    void OnCreate() override;
    void Update() override;
    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;

private:
    struct Particle {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        Color color{1.f};
        float size = 0.f;
        float lifetime = 1.f;
        float age = 0.f;
    };

    void EnsurePool();

    std::vector<Particle> m_particles;
    int m_alive = 0;
    bool m_playing = false;
    float m_emitDebt = 0.f;
    Random m_random;
};

}  // namespace engine

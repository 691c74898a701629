#pragma once

namespace engine {
class Resources;
}

// The jump stage's own vector sprites: barrier caps, the finish flag, the city buildings and
// the splash pieces. Plain white parts are tinted by the renderers that show them.
namespace scene::stage_sprites {

inline constexpr const char* kBarrierCap = "Sprites/Stage/BarrierCap";
inline constexpr const char* kFlag = "Sprites/Stage/Flag";
inline constexpr const char* kBuildingTall = "Sprites/Stage/BuildingTall";
inline constexpr const char* kBuildingWide = "Sprites/Stage/BuildingWide";
inline constexpr const char* kBuildingTower = "Sprites/Stage/BuildingTower";
inline constexpr const char* kParticle = "Sprites/Stage/Particle";
inline constexpr const char* kParticleTail = "Sprites/Stage/ParticleTail";

// Rasterises the sprites above and registers them under their paths.
void RegisterStageArt(engine::Resources& resources);

}  // namespace scene::stage_sprites

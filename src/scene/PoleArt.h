#pragma once

namespace engine {
class Resources;
}

// The pole world's own vector sprites: the first skin's bird, the street's parked cars and
// bushes, the window fronts of its buildings, far hills and the level's finish pennant.
namespace scene::pole_sprites {

inline constexpr const char* kBird = "Sprites/Pole/Bird";
inline constexpr const char* kCarRed = "Sprites/Pole/CarRed";
inline constexpr const char* kCarBlue = "Sprites/Pole/CarBlue";
inline constexpr const char* kCarYellow = "Sprites/Pole/CarYellow";
inline constexpr const char* kBush = "Sprites/Pole/Bush";
inline constexpr const char* kWindows = "Sprites/Pole/Windows";
inline constexpr const char* kHills = "Sprites/Pole/Hills";
inline constexpr const char* kFlag = "Sprites/Pole/Flag";

// Rasterises the sprites above and registers them under their paths.
void RegisterPoleArt(engine::Resources& resources);

}  // namespace scene::pole_sprites

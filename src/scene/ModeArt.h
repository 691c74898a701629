#pragma once

namespace engine {
class Resources;
}

// The vector sprites that give the pole modes their own looks: the level mode's landing tree
// and firework sparks, the perspective street (cloud sheet, cars and people seen from
// behind, house fronts), the extreme mode's volcano, the hills of the extreme flappy mode and the
// blocky clouds and hills of the one-pixel mode. Sizes are in the pole stages' world units
// (a camera of orthographic size 140 shows 280 units from top to bottom). Plain white parts
// are tinted by the renderers that show them.
namespace scene::mode_sprites {

// The landing tree stands on its foot (the sprite's pivot); its nest is this high.
inline constexpr float kTreeNestHeight = 108.f;
inline constexpr const char* kLandingTree = "Sprites/Modes/LandingTree";
inline constexpr const char* kFireworkSpark = "Sprites/Modes/FireworkSpark";

inline constexpr const char* kCloudSheet = "Sprites/Modes/CloudSheet";
inline constexpr const char* kHouseFront = "Sprites/Modes/HouseFront";
// Cars seen from behind.
inline constexpr const char* kCarBackRed = "Sprites/Modes/CarBackRed";
inline constexpr const char* kCarBackBlue = "Sprites/Modes/CarBackBlue";
inline constexpr const char* kCarBackYellow = "Sprites/Modes/CarBackYellow";
inline constexpr const char* kCarBackGreen = "Sprites/Modes/CarBackGreen";
inline constexpr const char* kPersonA = "Sprites/Modes/PersonA";
inline constexpr const char* kPersonB = "Sprites/Modes/PersonB";
inline constexpr const char* kPersonC = "Sprites/Modes/PersonC";

inline constexpr const char* kVolcano = "Sprites/Modes/Volcano";
inline constexpr const char* kLavaHills = "Sprites/Modes/LavaHills";

inline constexpr const char* kRollingHills = "Sprites/Modes/RollingHills";

inline constexpr const char* kPixelCloud = "Sprites/Modes/PixelCloud";
inline constexpr const char* kPixelHills = "Sprites/Modes/PixelHills";

// Rasterises the sprites above and registers them under their paths.
void RegisterModeArt(engine::Resources& resources);

}  // namespace scene::mode_sprites

#pragma once

#include <string>

namespace engine {
class Resources;
}

// The skins' pictures and the shop's own art. A skin's picture is one world unit square, the
// bird facing right and centred, so the same sprite serves as the shop's portrait, the
// roulette's and unlock screen's model, and the flying character's body.
namespace scene::skin_sprites {

// The bird's radius inside its one-unit picture.
inline constexpr float kBirdRadius = 0.32f;

inline std::string Skin(int index) {
    return "Sprites/Skin" + std::to_string(index);
}

// The skin grid's button backs (white, tinted by the shop) and its padlock.
inline constexpr const char* kSlotUnlocked = "Sprites/Shop/SlotUnlocked";
inline constexpr const char* kSlotLocked = "Sprites/Shop/SlotLocked";
inline constexpr const char* kPadlock = "Sprites/Shop/Padlock";
// The wrapped gift of the unlock screen, and the roulette's button.
inline constexpr const char* kGift = "Sprites/Shop/Gift";
inline constexpr const char* kButtonRoulette = "Sprites/Shop/ButtonRoulette";
inline constexpr const char* kButtonGift = "Sprites/Shop/ButtonGift";
inline constexpr const char* kButtonSkins = "Sprites/Shop/ButtonSkins";
inline constexpr const char* kButtonBack = "Sprites/Shop/ButtonBack";

// Rasterises every skin and the shop's art and registers them under their paths.
void RegisterSkinArt(engine::Resources& resources);

}  // namespace scene::skin_sprites

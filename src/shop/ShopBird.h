#pragma once

#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// Flap animation of a skin, played by the flying character on every flap.
enum class ShopBirdFlapAnimType { FLIP = 0, FLAPPY = 1, REVERSEFLIP = 2, FLIPPY = 3 };

// One skin of the flying character: its body, portrait, name, colours and how it flaps.
struct ShopBird {
    // The character body shown while this skin is worn.
    engine::GameObject* objectCharacter = nullptr;
    std::shared_ptr<engine::Sprite> imagePortrait;
    std::string m_textCharacterName;
    engine::Color colorTrailStart{1.f};
    engine::Color colorTrailEnd{1.f};
    // Start colour of the character's feather particles while worn.
    engine::Color colorFeathers{1.f};
    bool isUpdateWeatherColors = false;
    engine::Color colorScore{1.f};
    engine::Color colorCameraWeather{1.f};
    engine::Color colorSky{1.f};
    // Whether the character squashes flat when it hits the floor.
    bool willFlat = false;
    float spinRate = 0.f;
    ShopBirdFlapAnimType flipAnimType = ShopBirdFlapAnimType::FLAPPY;
    // 0 common, 1 rare, 2 epic.
    int rarity = 0;
};

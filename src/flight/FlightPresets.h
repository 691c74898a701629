#pragma once

#include "engine/Easing.h"

#include <array>
#include <optional>

// The flight presets of the flying character (the controller's m_birdType): what one flap does
// to the body, how the character turns on a flap, and the forward speed and gravity scale the
// pole modes apply. One table, read by the character and by every pole mode.

// The horizontal part of the flap velocity.
enum class FlapX { Zero, Keep, Set };

struct FlapTurn {
    // Turn relative to the current angle, in degrees about z.
    float degrees = 0.f;
    float duration = 0.f;
    engine::Ease ease = engine::Ease::Linear;
};

struct FlightPreset {
    int type = 0;
    FlapX flapX = FlapX::Zero;
    // The horizontal speed when flapX is Set.
    float flapXSpeed = 0.f;
    // Vertical speed: the flap's base speed plus flapY, or flapY alone.
    bool flapYFromBase = true;
    float flapY = 0.f;
    // A turn that replaces the skin's flap animation; none keeps the skin's.
    std::optional<FlapTurn> turn;
    // Gravity scale set at level set-up; none keeps the scene's.
    std::optional<float> gravityScale;
    // Forward speeds the pole modes drive (the extreme flappy and one-pixel modes share one);
    // none leaves the velocity alone.
    std::optional<float> classicSpeed;
    std::optional<float> levelSpeed;
    std::optional<float> perspectiveSpeed;
    std::optional<float> extremeSpeed;
    std::optional<float> flappySpeed;
};

inline constexpr std::array<FlightPreset, 6> kFlightPresets{{
    // type, flap x, its speed, y from base, y, turn, gravity;
    //     speeds: classic, level, perspective, extreme, flappy
    {0, FlapX::Zero, 0.f, true, 0.f, FlapTurn{60.f, 0.2f, engine::Ease::OutQuad}, std::nullopt,
     63.f, 90.f, 78.55f, 75.5f, 63.f},
    {1, FlapX::Set, 100.f, true, 30.f, FlapTurn{120.f, 0.3f, engine::Ease::OutCubic}, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {2, FlapX::Zero, 0.f, false, 170.f, FlapTurn{150.f, 0.3f, engine::Ease::OutCubic}, 90.f, 63.f,
     90.f, 78.55f, 75.5f, 63.f},
    {3, FlapX::Keep, 0.f, true, -20.f, std::nullopt, 95.f, 95.f, 122.f, 110.55f, 107.5f, 95.f},
    {4, FlapX::Set, 50.f, true, -70.f, FlapTurn{150.f, 0.3f, engine::Ease::OutCubic}, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {10, FlapX::Keep, 0.f, true, 7.f, std::nullopt, 74.f, 114.00001f, 128.4f, 132.66f, 129.f,
     152.f},
}};

// The preset of `type`, or null for a type outside the table (a flap then changes no velocity).
constexpr const FlightPreset* FindFlightPreset(int type) {
    for (const FlightPreset& preset : kFlightPresets) {
        if (preset.type == type) {
            return &preset;
        }
    }
    return nullptr;
}

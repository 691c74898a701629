#pragma once

#include "engine/Math.h"
#include "flight/FlightPresets.h"
#include "flight/FlightRules.h"

#include <optional>

namespace engine {
class Random;
}

// The projection a pole mode gives the game camera; Keep leaves the previous mode's.
enum class Projection { Orthographic, Perspective, Keep };

// Where a pole mode puts the game camera: its projection, rotation, and its position relative
// to the character while the level waits for the first tap and while the character flies.
struct PoleCameraRig {
    Projection projection = Projection::Orthographic;
    // The orthographic size (kept for a later orthographic view by a perspective camera).
    float size = 140.f;
    engine::Vec3 rotation{0.f};
    // x is added to the character's x; y and z are absolute.
    engine::Vec3 idle{0.f};
    engine::Vec3 flying{0.f};
};

// What a mode's gap rule reads for the pole being placed.
struct GapContext {
    // The pole's number since set-up, counting it (the first pole is 1).
    int index = 1;
    // The mode's best.
    int best = 0;
    // The mode's level, for modes that count levels.
    int level = 1;
    // Poles still to come after this one, for modes with a finish.
    int polesAfter = 0;
    // For rules that draw.
    engine::Random* random = nullptr;
};

// What tells one pole mode from another where their structure is the same: a constexpr
// record per mode that PoleModeBase plays by.
struct PoleModeRules {
    // The flap speed passed to the character on every tap.
    float flapSpeed = 220.f;
    // Which forward speed of the flight presets this mode drives (none: the body keeps its own).
    std::optional<float> FlightPreset::*forwardSpeed = &FlightPreset::classicSpeed;
    // The presets' gravity scales are set at level set-up.
    bool presetGravity = true;

    // Poles: the x before the first, the spacing, and the extra spacing after a pole with a
    // second pipe pair.
    float firstX = 100.f;
    float spacing = 100.f;
    float subPipeBonus = 0.f;
    int openingPoles = 5;
    // Gap heights: their bounds, the first pole's, and the margin of the start height drawn at
    // set-up.
    float minHeight = 34.27f;
    float maxHeight = 193.17f;
    std::optional<float> firstHeight = 90.f;
    // The first pole's height varies by up to this either way.
    float firstHeightSpread = 0.f;
    float startMargin = 40.f;
    // Height step of the next pole for a tuning difficulty, the pole index and the direction.
    float (*heightStep)(engine::Random& random, int difficulty, int index, bool up) = nullptr;
    // Gap of the pole being placed.
    float (*gap)(const GapContext& context) = nullptr;

    // Ground blocks: the first x, the spacing, where the pool hands them out and where they
    // stand, and how many are laid at set-up.
    float firstBlockX = -137.f;
    float blockSpacing = 100.f;
    float blockSpawnY = -27.f;
    engine::Vec2 blockPlace{-25.87f, 137.1f};
    int openingBlocks = 15;
    // At most this many blocks follow one pole.
    int blocksPerPole = 3;

    // Copies of the pole, block and coin templates the mode needs in the pool; the pole modes
    // share them.
    int poolPoles = 20;
    int poolBlocks = 15;
    int poolCoins = 15;

    // The character's hover while it waits for the first tap.
    float hoverRise = 8.f;
    float hoverSeconds = 1.f;

    // Camera background and cloud colours (colour codes) set before every set-up; none keeps
    // them.
    const char* backgroundCode = nullptr;
    const char* cloudsCode = nullptr;
    // The light colour also paints the camera background, the base colour as the sky's own.
    bool paintsBackground = false;
    // The coin bar takes its colour at set-up.
    bool colorsCoinBar = true;

    PoleCameraRig camera;

    // What the character, the poles and the backdrop do in this mode; handed to them at
    // set-up and to each pole as it is placed.
    FlightRules flight;

    // The caption of the play screen's counter in this mode: "Highscore" where the counter
    // stands for the mode's best, "LEVEL" where it counts levels.
    const char* counterCaption = "LEVEL";
};

#pragma once

#include "engine/Math.h"

// What a scored pole does with its gap.
enum class ScoredPole {
    StaysOpen,
    Closes,
    // Closes, hides its score markers and fades out.
    ClosesAndFades,
};

// Where the flight pieces differ from one pole mode to another. The mode that sets up a run
// hands its record to the character, the poles it places and the backdrop layers; the
// defaults are the modes' without a look of their own.
struct FlightRules {
    // The character's trails last this share of their authored time.
    float trailTimeShare = 1.f;
    // Added to the coin counter's world point, where a picked-up coin flies.
    engine::Vec3 coinTargetOffset{0.f};
    // A pole scored with no pipes left before the finish is the finish's flag pole.
    bool flagPoleAtFinish = false;

    // Local x of a pole's activation trigger: how far ahead of the pole its behaviour starts.
    float activationX = 0.f;
    // A closing gap first opens this much wider than its tuning, then closes over this time.
    float closingWidening = 0.3f;
    float closingSeconds = 2.7f;
    ScoredPole scoredPole = ScoredPole::StaysOpen;

    // The backdrop layers' tilt, set on every reset.
    engine::Vec3 backdropTilt{-6.65f, -11.032f, 1.f};
};

#pragma once

#include "modes/PoleModeBase.h"

// The classic pole mode: the character flies to the right through an endless row of poles
// over a street, under a light whose colour follows the score. The first five poles are fixed,
// then come five with an animated arrival, five moving, five closing, and a random mix after.
class KVGamesceneFlappy : public engine::Cloneable<KVGamesceneFlappy, PoleModeBase> {
public:
    // The gap of the pole of `index` (counting it) for a best run of `best`.
    static float GapFor(const GapContext& context);
    // The height step of the next pole.
    static float HeightStep(engine::Random& random, int difficulty, int index, bool up);

    // Side view, tilted a little: the character stands in the middle while it waits and a
    // quarter from the left edge in flight.
    static constexpr PoleModeRules kRules{
        .flapSpeed = 220.f,
        .forwardSpeed = &FlightPreset::classicSpeed,
        .heightStep = &HeightStep,
        .gap = &GapFor,
        .backgroundCode = "6EC6FFFF",
        .camera = {.projection = Projection::Orthographic,
                   .size = 140.f,
                   .rotation = {7.f, 10.f, 0.f},
                   .idle = {-42.f, 36.78f, -254.f},
                   .flying = {-5.f, 36.78f, -254.f}},
        // Scored poles close behind the character; the backdrop faces the side view.
        .flight = {.activationX = 2.17f,
                   .scoredPole = ScoredPole::Closes,
                   .backdropTilt = {0.f, -6.f, 0.f}},
    };

    KVGamesceneFlappy() : Cloneable(kRules) {}

    void Gamescene_Score() override;

protected:
    int NextTuning() override;
    void OnPolePlaced(PoleObject& pole) override;
};

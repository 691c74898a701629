#pragma once

#include "modes/PoleModeBase.h"
#include "modes/PoleTuning.h"

#include <algorithm>

// The classic side view made hard: about half the poles carry a second pipe pair and stand
// further on, every pole draws its gap behaviour from the first one, heights jump by the
// extreme steps, and the gaps narrow with every "LEVEL" reached, down to a floor. The camera is
// tilted at a fixed offset from the character and the sky follows the score.
class KVExtremeFlappy : public engine::Cloneable<KVExtremeFlappy, PoleModeBase> {
public:
    static constexpr float kOpeningGaps[] = {0.32f, 0.30f};
    static constexpr float kNarrowingPerLevel = 0.012f;
    static constexpr float kNarrowestGap = 0.2f;
    static float GapFor(const GapContext& context) {
        const float opening = pole_tuning::GapByTens(kOpeningGaps, context.index);
        return std::max(kNarrowestGap, opening - kNarrowingPerLevel * float(context.level - 1));
    }

    // A pole carries a second pipe pair when a draw from [0, 100) reaches this, and then
    // stands kSubPipeSpacing further on.
    static constexpr int kSubPipesFrom = 51;
    static constexpr float kSubPipeSpacing = 30.f;

    static constexpr PoleModeRules kRules{
        .flapSpeed = 220.f,
        .forwardSpeed = &FlightPreset::flappySpeed,
        .spacing = 140.f,
        .firstHeightSpread = 20.f,
        .heightStep = &pole_tuning::ExtremeHeightStep,
        .gap = &GapFor,
        .backgroundCode = "86F5F0FF",
        .cloudsCode = "FFFFFF",
        .paintsBackground = true,
        .colorsCoinBar = false,
        .camera = {.projection = Projection::Orthographic,
                   .size = 190.f,
                   .rotation = {10.f, 7.f, 0.f},
                   .idle = {-32.f, 50.f, -300.f},
                   .flying = {10.f, 50.f, -300.f}},
        // Scored poles stay open.
        .flight = {},
        .counterCaption = "Highscore",
    };

    KVExtremeFlappy() : Cloneable(kRules) {}
    // For a mode that plays by these obstacle rules with a rules record of its own.
    explicit KVExtremeFlappy(const PoleModeRules& rules) : Cloneable(rules) {}

    void OnCreate() override;
    void Gamescene_Score() override;

    // Raised by each "LEVEL" message; the gaps narrow with it.
    int m_currentLevel = 1;

protected:
    void BeforeSetup() override { m_currentLevel = 1; }
    // Play starts again from the first tuning entry; the set-up poles advanced the cursor.
    void AfterSetup() override { m_currentSpawnTuningCount = 0; }
    float DrawSpacingExtra(PoleObject& pole) override;
    void OnPolePlaced(PoleObject& pole) override;
    GapContext GapContextFor(int index) const override;
};

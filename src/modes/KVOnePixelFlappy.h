#pragma once

#include "modes/KVExtremeFlappy.h"

// The extreme flappy obstacles in a look given entirely by its scene: the gaps narrow by pole
// count in five steps (no level counts), set-up recolours only the light, and the camera keeps
// the projection the previous mode left. It differs from the extreme flappy mode only by its
// rules record.
class KVOnePixelFlappy : public engine::Cloneable<KVOnePixelFlappy, KVExtremeFlappy> {
public:
    static constexpr float kGaps[] = {0.32f, 0.30f, 0.28f, 0.26f, 0.24f};
    static float GapFor(const GapContext& context) {
        return pole_tuning::GapByTens(kGaps, context.index);
    }

    static constexpr PoleModeRules kRules{
        .flapSpeed = KVExtremeFlappy::kRules.flapSpeed,
        .forwardSpeed = KVExtremeFlappy::kRules.forwardSpeed,
        .spacing = KVExtremeFlappy::kRules.spacing,
        .firstHeightSpread = KVExtremeFlappy::kRules.firstHeightSpread,
        .heightStep = KVExtremeFlappy::kRules.heightStep,
        .gap = &GapFor,
        .colorsCoinBar = false,
        .camera = {.projection = Projection::Keep,
                   .size = KVExtremeFlappy::kRules.camera.size,
                   .rotation = KVExtremeFlappy::kRules.camera.rotation,
                   .idle = KVExtremeFlappy::kRules.camera.idle,
                   .flying = KVExtremeFlappy::kRules.camera.flying},
        .flight = KVExtremeFlappy::kRules.flight,
        .counterCaption = KVExtremeFlappy::kRules.counterCaption,
    };

    KVOnePixelFlappy() : Cloneable(kRules) {}
};

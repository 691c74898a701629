/*
 * Makes the pole run harder as the score grows: a draw per pole adds a second pipe pair with extra
 * spacing, another picks the gap behaviour, and m_currentLevel, passed on through the gap context,
 * narrows the gaps.
 */
#include "modes/KVExtremeFlappy.h"

#include "engine/Host.h"
#include "engine/Random.h"
#include "flight/PoleObject.h"

void KVExtremeFlappy::OnCreate() {
    PoleModeBase::OnCreate();
    m_currentSpawnTuningCount = 0;
}

float KVExtremeFlappy::DrawSpacingExtra(PoleObject& pole) {
    if (host().random().RangeInt(0, 100) < kSubPipesFrom) {
        return 0.f;
    }
    pole.SpawnSubs(1);
    return kSubPipeSpacing;
}

void KVExtremeFlappy::OnPolePlaced(PoleObject& pole) {
    pole_tuning::ApplyGapBehaviour(pole, pole_tuning::DrawGapBehaviour(host().random()));
}

GapContext KVExtremeFlappy::GapContextFor(int index) const {
    GapContext context = PoleModeBase::GapContextFor(index);
    context.level = m_currentLevel;
    return context;
}

void KVExtremeFlappy::Gamescene_Score() {
    PoleObject* pole = SpawnPole();
    SetLightColor(ScoreBand());
    if (ShowLevelMessage()) {
        if (pole) {
            pole->EmitSuccess();
        }
        // Raised after SpawnPole(), so the pole just placed still has the old level's gap.
        m_currentLevel += 1;
    }
}

/*
 * Supplies the classic mode's difficulty. NextTuning() turns the tuning lists into a difficulty of
 * a pole, HeightStep() turns a difficulty into a height change, and GapFor() sets the opening from
 * the pole's index and the best run.
 */
#include "modes/KVGamesceneFlappy.h"

#include "engine/Host.h"
#include "engine/Random.h"
#include "flight/PoleObject.h"

namespace {

// From this currentXIndex on, NextTuning() reads the hard list, provided it has entries.
constexpr int kHardFromIndex = 16;
// Poles per gap behaviour in the opening sequence.
constexpr int kPolesPerBehaviour = 5;

}  // namespace

float KVGamesceneFlappy::GapFor(const GapContext& context) {
    const int index = context.index;
    const int best = context.best;
    // A weak best run buys wider gaps: pole 4 gets 0.24 with a best of 3, but 0.21 with a best of
    // 7.
    if (index <= 5 && best < 5) {
        return 0.24f;
    }
    if (index <= 10 && best < 10) {
        return 0.21f;
    }
    if (index <= 9) {
        return 0.21f;
    }
    return index <= 19 ? 0.20f : 0.19f;
}

float KVGamesceneFlappy::HeightStep(engine::Random& random, int difficulty, int index, bool up) {
    if (difficulty == 3) {
        // Index 20 falls in band 0, 21 to 30 in band 1, and 31 onwards in band 2.
        const int band = index < 21 ? 0 : index <= 30 ? 1 : 2;
        constexpr float kUp[] = {100.f, 110.f, 120.00001f};
        constexpr float kDown[] = {140.f, 150.f, 160.f};
        return up ? kUp[band] : kDown[band];
    }
    if (difficulty == 2) {
        return up ? random.RangeFloat(50.f, 90.f) : random.RangeFloat(50.f, 70.f);
    }
    return 60.f;
}

int KVGamesceneFlappy::NextTuning() {
    const bool hard = currentXIndex >= kHardFromIndex && !m_listSpawnTuningHard.empty();
    int difficulty = hard ? TuningEntry(m_listSpawnTuningHard, m_currentSpawnTuningCount)
                          : TuningEntry(m_listSpawnTuning, m_currentSpawnTuningCount);
    // An entry of 0 asks for a draw: 71 to 99 gives 3, anything lower gives 2.
    if (difficulty == 0) {
        difficulty = host().random().RangeInt(0, 100) > 70 ? 3 : 2;
    }
    if (difficulty == 1) {
        difficulty = 2;
    }
    AdvanceCursor(m_currentSpawnTuningTypeCount, m_listSpawnTuningType);
    // This cursor moves along the normal list even while the hard list supplies the entries.
    AdvanceCursor(m_currentSpawnTuningCount, m_listSpawnTuning);
    return difficulty;
}

void KVGamesceneFlappy::OnPolePlaced(PoleObject& pole) {
    // The index already counts this pole: poles 1 to 5 give 0, 6 to 10 give 1, and from pole 21 on
    // the behaviour is drawn.
    const int sequence = (currentXIndex - 1) / kPolesPerBehaviour;
    const int behaviour = sequence < 4 ? sequence : host().random().RangeInt(0, 100) % 4;
    switch (behaviour) {
        case 0:
            pole.Behavior_GapFixed();
            break;
        case 1:
            pole.Behavior_GapFixedAnim();
            break;
        case 2:
            pole.Behavior_GapMoving();
            break;
        default:
            pole.Behavior_GapClosing();
            break;
    }
}

void KVGamesceneFlappy::Gamescene_Score() {
    SpawnPole();
    const int band = ScoreBand();
    // The spotlight comes on for the last two colours of the list.
    if (band >= int(m_listCameraColors.size()) - 2) {
        SetSpotLight(true);
    }
    SetLightColor(band);
}

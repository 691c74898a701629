/*
 * Turns a difficulty, a pole index or a random draw into the height steps, gaps and gap behaviours
 * of poles. The functions keep no state: the caller passes the random source and the index.
 */
#include "modes/PoleTuning.h"

#include "engine/Random.h"
#include "flight/PoleObject.h"

#include <algorithm>

namespace pole_tuning {

namespace {

struct StepRange {
    float upFrom, upTo, downFrom, downTo;
};

// Difficulties 0 to 3; each step is drawn from its range.
constexpr StepRange kSteps[] = {
    {0.f, 30.f, 0.f, 70.f},
    {30.f, 60.f, 70.f, 150.f},
    {70.f, 100.f, 150.f, 170.f},
    {120.f, 120.f, 180.f, 180.f},
};
// Taken for a difficulty outside the table, whichever the direction.
constexpr float kOtherStep = 60.f;

constexpr float kFirstHeight = 90.f;
constexpr float kFirstHeightSpread = 20.f;

}  // namespace

float ExtremeStep(engine::Random& random, int difficulty, bool up) {
    if (difficulty < 0 || difficulty >= int(std::size(kSteps))) {
        return kOtherStep;
    }
    const StepRange& range = kSteps[difficulty];
    // A row whose ranges are single values, such as difficulty 3, returns its step without using
    // up a draw.
    if (range.upFrom == range.upTo && range.downFrom == range.downTo) {
        return up ? range.upFrom : range.downFrom;
    }
    return up ? random.RangeFloat(range.upFrom, range.upTo)
              : random.RangeFloat(range.downFrom, range.downTo);
}

float StepFactor(int index) {
    if (index < 11) {
        return 0.7f;
    }
    return index < 21 ? 0.8f : 1.f;
}

float ExtremeHeightStep(engine::Random& random, int difficulty, int index, bool up) {
    // At difficulty 3, going up, the pole at index 5 steps 120 * 0.7 = 84 and the one at index 20
    // steps 120 * 0.8 = 96.
    return ExtremeStep(random, difficulty, up) * StepFactor(index);
}

float JitteredFirstHeight(engine::Random& random) {
    return kFirstHeight + random.RangeFloat(-kFirstHeightSpread, kFirstHeightSpread);
}

float GapByTens(std::span<const float> table, int index) {
    // The table needs at least one entry. With two entries, pole 10 reads entry 0, pole 11 entry
    // 1, and pole 25 is held at entry 1.
    const int band = std::clamp((index - 1) / 10, 0, int(table.size()) - 1);
    return table[size_t(band)];
}

void ApplyGapBehaviour(PoleObject& pole, GapBehaviour behaviour) {
    switch (behaviour) {
        case GapBehaviour::Fixed:
            pole.Behavior_GapFixed();
            break;
        case GapBehaviour::FixedAnim:
            pole.Behavior_GapFixedAnim();
            break;
        case GapBehaviour::Moving:
            pole.Behavior_GapMoving();
            break;
        case GapBehaviour::Closing:
            pole.Behavior_GapClosing();
            break;
    }
}

GapBehaviour DrawGapBehaviour(engine::Random& random) {
    // 100 is a multiple of 4, so each behaviour has 25 of the 100 draws.
    return GapBehaviour(random.RangeInt(0, 100) % 4);
}

}  // namespace pole_tuning

#pragma once

#include <span>

namespace engine {
class Random;
}

class PoleObject;

// Tuning shared by the pole modes that build on the extreme height steps: the step of the next
// gap height by tuning difficulty and direction, eased in over the first twenty poles, the
// first pole's height, gap tables by bands of ten poles, and the draw of a gap behaviour.
namespace pole_tuning {

// The step for a tuning difficulty (0 to 3; any other takes a flat 60) and direction.
float ExtremeStep(engine::Random& random, int difficulty, bool up);
// 0.7 before the 11th pole, 0.8 before the 21st, then 1; `index` counts the poles placed
// before this one.
float StepFactor(int index);
// ExtremeStep scaled by StepFactor: the height step rule of the modes built on it.
float ExtremeHeightStep(engine::Random& random, int difficulty, int index, bool up);
// The first pole's height: 90 give or take 20.
float JitteredFirstHeight(engine::Random& random);

// The entry of `table` for the band of ten poles that pole `index` (counting it, from 1) is
// in: poles 1 to 10 take entry 0, 11 to 20 entry 1, and so on; the last entry goes on.
float GapByTens(std::span<const float> table, int index);

// The gap behaviours a mode can draw, in the order of their draw numbers.
enum class GapBehaviour { Fixed = 0, FixedAnim = 1, Moving = 2, Closing = 3 };
void ApplyGapBehaviour(PoleObject& pole, GapBehaviour behaviour);
// A draw from [0, 100) taken modulo 4.
GapBehaviour DrawGapBehaviour(engine::Random& random);

}  // namespace pole_tuning

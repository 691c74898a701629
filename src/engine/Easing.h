#pragma once

namespace engine {

// The easing curves of the tween facility (Robert Penner's set).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for normalised time t. Pure; t is clamped to [0, 1] and the result is
// exactly 0 at t = 0 and exactly 1 at t = 1 for every curve (elastic curves overshoot
// in between).
float Evaluate(Ease ease, float t);

}  // namespace engine

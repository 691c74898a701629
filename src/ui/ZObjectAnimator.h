#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"

enum class ANIM_TYPE { SHAKE_ONCE = 0, LOOP_ALPHA_INOUT = 1, NONE = 2 };

// Restarts its animation every time its object becomes active: one elastic shake about z
// (to `value` degrees and back), or an endless fade to alpha `value` and back.
class ZObjectAnimator : public engine::Cloneable<ZObjectAnimator> {
public:
    ANIM_TYPE animType = ANIM_TYPE::SHAKE_ONCE;
    float value = 0.f;
    float time = 0.f;
    engine::Ease tweenType = engine::Ease::Linear;

    void OnEnable() override;
};

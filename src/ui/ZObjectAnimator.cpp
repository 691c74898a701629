/*
 * Picks one tween by `animType` on each activation, after cancelling whatever the object was still
 * running.
 */
#include "ui/ZObjectAnimator.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZObjectAnimator::OnEnable() {
    engine::Tweens& tweens = host().tweens();
    // A restart replaces the animation of the previous activation instead of stacking on it.
    tweens.Cancel(gameObject());
    switch (animType) {
        case ANIM_TYPE::SHAKE_ONCE:
            // Two ping-pong loops are one way out and one way back, so the shake ends at the angle
            // it began with.
            tweens.RotateZ(gameObject(), value, time)
                .SetEase(engine::Ease::InOutElastic)
                .SetLoops(2, engine::LoopType::PingPong);
            break;
        case ANIM_TYPE::LOOP_ALPHA_INOUT:
            tweens.Alpha(gameObject(), value, time)
                .SetEase(tweenType)
                .SetLoops(-1, engine::LoopType::PingPong);
            break;
        case ANIM_TYPE::NONE:
            break;
    }
}

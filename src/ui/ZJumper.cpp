/*
 * Waits if a delay is set, then starts one endless tween for the position and, if wanted, one for
 * the height.
 */
#include "ui/ZJumper.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZJumper::OnStart() {
    if (startDelay > 0.f) {
        host().tweens().DelayedCall(
            startDelay, [this] { Move(); }, &gameObject());
    } else {
        Move();
    }
}

void ZJumper::Move() {
    constexpr float kSquash = 0.06f;
    engine::Tweens& tweens = host().tweens();
    // The target counts from where the object stands after the delay.
    tweens.MoveLocal(gameObject(), transform().localPosition() + positionChange, duration)
        .SetEase(easeType)
        .SetLoops(-1, engine::LoopType::PingPong);
    if (isScale) {
        // Same duration as the move, so both turn together; a height of 1 goes to 0.94.
        tweens.ScaleY(gameObject(), transform().localScale().y - kSquash, duration)
            .SetEase(engine::Ease::InOutExpo)
            .SetLoops(-1, engine::LoopType::PingPong);
    }
}

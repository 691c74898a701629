/*
 * Moves the object aside on activation and lets a tween bring it back to where it stood.
 */
#include "ui/ZFlyAnimator.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

void ZFlyAnimator::OnEnable() {
    engine::Tweens& tweens = host().tweens();
    // An activation during a flight starts a new one from the current spot.
    tweens.Cancel(gameObject());
    // Read before the offset is applied, because it is also the target of the tween: with a
    // `moveValue` of 2, a flight from the left to x 5 starts at x 3.
    currentPosition = transform().localPosition();
    transform().SetLocalPosition(currentPosition + StartOffset());
    tweens.MoveLocal(gameObject(), currentPosition, duration).SetEase(tweenType);
}

void ZFlyAnimator::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(canvasRect, map);
}

engine::Vec3 ZFlyAnimator::StartOffset() const {
    switch (flyAnimType) {
        case FLYANIMTYPE::FLYFROMLEFT:
            return {-moveValue, 0.f, 0.f};
        case FLYANIMTYPE::FLYFROMRIGHT:
            return {moveValue, 0.f, 0.f};
        case FLYANIMTYPE::FLYFROMTOP:
            return {0.f, moveValue, 0.f};
        case FLYANIMTYPE::FLYFROMBOTTOM:
            return {0.f, -moveValue, 0.f};
    }
    // Reached only by a value outside the enum; the flight then starts where it ends.
    return engine::Vec3(0.f);
}

/*
 * Runs the gesture as a ring of tween completions: the end of the swipe calls AnimateRelease, the
 * end of the pause calls AnimateReset, and that starts the next swipe from the stored point.
 */
#include "ui/TutorialHandAnimator.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

namespace {
const engine::Vec3 kSwipe{3.f, 8.f, 0.f};
constexpr float kSwipeSeconds = 0.6f;
constexpr float kReleaseSeconds = 0.8f;
}  // namespace

void TutorialHandAnimator::AnimateUpperRight(engine::Vec3 position) {
    engine::Tweens& tweens = host().tweens();
    // Drops a gesture still in flight, so that a second call does not leave two rings moving the
    // same object.
    tweens.Cancel(gameObject());
    currentPosition = position;
    transform().SetPosition(position);
    ShowSprite(m_spriteDown);
    tweens.Move(gameObject(), position + kSwipe, kSwipeSeconds).SetOnComplete([this] {
        AnimateRelease();
    });
}

void TutorialHandAnimator::AnimateRelease() {
    ShowSprite(m_spriteUp);
    // A move to where it already is: the hand holds still, lifted, for a moment.
    host()
        .tweens()
        .MoveX(gameObject(), transform().position().x, kReleaseSeconds)
        .SetOnComplete([this] { AnimateReset(); });
}

void TutorialHandAnimator::AnimateReset() {
    transform().SetLocalPosition(currentPosition);
    AnimateUpperRight(currentPosition);
}

void TutorialHandAnimator::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    // Without an Image the hand still moves, only its sprite does not change.
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) {
        image->sprite = sprite;
    }
}

#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <memory>

namespace engine {
class Sprite;
}

// A tutorial hand that shows a tap: pressed, it slides from a point up and to the right,
// lifts for a moment, then starts over from the point, until its tweens are cancelled.
// The sprites go to the Image on its object.
class TutorialHandAnimator : public engine::Cloneable<TutorialHandAnimator> {
public:
    std::shared_ptr<engine::Sprite> m_spriteDown;
    std::shared_ptr<engine::Sprite> m_spriteUp;
    // The point the gesture starts from.
    engine::Vec3 currentPosition{0.f};

    void AnimateUpperRight(engine::Vec3 position);
    void AnimateRelease();
    void AnimateReset();

private:
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
};

/*
 * Scrolls an image by moving the origin of its texture rectangle each frame, by speed times
 * elapsed time.
 */
#include "arcade/OrvocadeBGAnimation.h"

#include "arcade/RawImage.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Time.h"

#include <cmath>

namespace {

float Wrap01(float value) {
    // Floor rounds downwards, so 1.25 gives 0.25 and -0.25 gives 0.75; scrolling works in both
    // directions.
    return value - std::floor(value);
}

}  // namespace

void OrvocadeBGAnimation::Update() {
    if (!m_ImageComponent) {
        return;
    }
    const float dt = host().time().deltaTime;
    engine::Vec2& origin = m_ImageComponent->uvRect.min;
    origin = {Wrap01(origin.x + m_scrollingSpeed.x * dt),
              Wrap01(origin.y + m_scrollingSpeed.y * dt)};
}

void OrvocadeBGAnimation::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_ImageComponent, map);
}

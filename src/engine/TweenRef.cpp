/*
 * Forwards each setting to the tween's slot, which is looked up anew through Tweens::Find on every
 * call, so the handle keeps no slot pointer between calls. A default-made handle has no Tweens and
 * skips the lookup. Setters return the handle either way, so a chain carries on after the tween is
 * gone.
 */
#include "engine/TweenRef.h"

#include "engine/Tween.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        slot->ease = ease;
    }
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        slot->delayLeft = std::max(0.f, seconds);
    }
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        // -5 is stored as -1, 0 becomes 1 and 3 stays 3, so a stored count is never 0.
        slot->loops = count < 0 ? -1 : std::max(1, count);
        slot->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::SetOnComplete(std::function<void()> onComplete) {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        slot->onComplete = std::move(onComplete);
    }
    return *this;
}

TweenRef& TweenRef::SetIgnoreTimeScale(bool ignore) {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        slot->ignoreTimeScale = ignore;
    }
    return *this;
}

bool TweenRef::alive() const {
    return m_tweens && m_tweens->Find(*this) != nullptr;
}

void TweenRef::Cancel() {
    if (auto* slot = m_tweens ? m_tweens->Find(*this) : nullptr) {
        m_tweens->Kill(*slot);
    }
}

}  // namespace engine

#pragma once

#include "engine/Easing.h"

#include <cstdint>
#include <functional>

namespace engine {

class Tweens;

enum class LoopType {
    // Every pass runs from the start value to the target.
    Restart,
    // Passes alternate: to the target, then back to the start value.
    PingPong,
};

// Handle on one tween for chaining its settings. Cheap to copy; once the tween has ended or
// was cancelled every call is a no-op and alive() is false.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweens* tweens, uint32_t slot, uint32_t generation)
        : m_tweens(tweens), m_slot(slot), m_generation(generation) {}

    TweenRef& SetEase(Ease ease);
    // Seconds to wait before the tween starts (and reads its start value).
    TweenRef& SetDelay(float seconds);
    // Number of passes; -1 (or any negative count) loops forever, 0 and 1 play once.
    // Ping-pong with a count of 2 goes to the target and back once.
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called once when the last pass ends (never for a tween that loops forever or is
    // cancelled). It may start and cancel tweens freely, its own target's included.
    TweenRef& SetOnComplete(std::function<void()> onComplete);
    // Run on unscaled (wall) time instead of scaled game time.
    TweenRef& SetIgnoreTimeScale(bool ignore = true);

    bool alive() const;
    // Ends the tween where it is, without its completion call.
    void Cancel();

private:
    friend class Tweens;

    Tweens* m_tweens = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

}  // namespace engine

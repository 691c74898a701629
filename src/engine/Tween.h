#pragma once

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/TweenRef.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class ColorTarget;
class GameObject;

// The tween facility: properties of scene objects driven over time, and delayed calls.
// Tweens are registered per target so all tweens of an object can be cancelled, paused and
// resumed together. Linear easing unless set. A tween reads its start value when it starts
// (after its delay, at the first update), not when it is made. A zero duration completes at
// the next update. Storage is a pool reused across tweens, so steady play allocates nothing;
// the pool starts with room for kPreparedSlots tweens at once, so the first bursts (a shower of
// coins) take slots already made.
// Angles are in degrees; rotations to an angle take the shortest way round.
class Tweens {
public:
    Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    TweenRef Move(GameObject& target, Vec3 worldTo, float duration);
    TweenRef MoveLocal(GameObject& target, Vec3 to, float duration);
    TweenRef MoveX(GameObject& target, float worldX, float duration);
    TweenRef MoveY(GameObject& target, float worldY, float duration);
    TweenRef MoveLocalX(GameObject& target, float x, float duration);
    TweenRef MoveLocalY(GameObject& target, float y, float duration);
    TweenRef Scale(GameObject& target, Vec3 to, float duration);
    TweenRef ScaleY(GameObject& target, float to, float duration);
    TweenRef Rotate(GameObject& target, Vec3 localEulerTo, float duration);
    TweenRef RotateZ(GameObject& target, float localZDegrees, float duration);
    // Turns by `degrees` about a local axis through the object's own position.
    TweenRef RotateAround(GameObject& target, Vec3 axis, float degrees, float duration);
    // Alpha and colour of every ColorTarget component of the object; the start value is
    // the first one's.
    TweenRef Alpha(GameObject& target, float to, float duration);
    TweenRef Color(GameObject& target, engine::Color to, float duration);
    // Calls onValue with the eased value every update; registered under `owner`.
    TweenRef Value(GameObject& owner, float from, float to, float duration,
                   std::function<void(float)> onValue);
    // Calls fn once after `seconds`; with an owner it is cancelled, paused and destroyed
    // with that object's tweens.
    TweenRef DelayedCall(float seconds, std::function<void()> fn, GameObject* owner = nullptr);

    void Cancel(GameObject& target);
    void Pause(GameObject& target);
    void Resume(GameObject& target);
    bool IsTweening(const GameObject& target) const;

    // Advances every running tween; the host calls it once a frame.
    void Update(float scaledDt, float unscaledDt);
    size_t activeCount() const { return m_liveCount; }

    static constexpr uint32_t kPreparedSlots = 256;

private:
    friend class TweenRef;

    enum class Property {
        Call,
        Value,
        WorldPosition,
        LocalPosition,
        LocalScale,
        LocalEuler,
        RotateAround,
        Alpha,
        Color,
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    // Component of a vector property this tween drives, or every component.
    static constexpr int kAllAxes = -1;

    struct Slot {
        // Position in the pool and reuse count; a TweenRef matches both.
        uint32_t index = 0;
        uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool paused = false;
        bool ignoreTimeScale = false;
        Property property = Property::Call;
        int axis = kAllAxes;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int passesDone = 0;
        double delayLeft = 0.0;
        double elapsed = 0.0;
        float duration = 0.f;
        GameObject* target = nullptr;
        // Start and end values; scalars live in x.
        Vec4 from{0.f};
        Vec4 to{0.f};
        Quat baseRotation{1.f, 0.f, 0.f, 0.f};
        Vec3 axisVector{0.f, 0.f, 1.f};
        std::function<void()> onComplete;
        std::function<void(float)> onValue;
        uint32_t prevOfTarget = kNone;
        uint32_t nextOfTarget = kNone;
    };

    TweenRef Make(GameObject* target, Property property, int axis, Vec4 to, float duration);
    Slot* Find(const TweenRef& ref);
    void Advance(Slot& slot, double dt);
    void Begin(Slot& slot);
    void Finish(Slot& slot);
    void Apply(Slot& slot, float progress);
    Vec4 Read(const Slot& slot) const;
    void Write(Slot& slot, const Vec4& value);
    void Kill(Slot& slot);
    void Link(Slot& slot);
    void Unlink(Slot& slot);
    void ReleaseDead();
    template <class Fn>
    void ForEachOf(const GameObject& target, Fn&& fn);
    static ColorTarget* FirstColorTarget(const GameObject& target);

    // A deque keeps slots in place while callbacks add tweens during an update.
    std::deque<Slot> m_slots;
    std::vector<uint32_t> m_free;
    // Slots in start order (the deque keeps them in place); dead ones leave after each update.
    std::vector<Slot*> m_active;
    // Slots leaving the active list during one release pass.
    std::vector<uint32_t> m_released;
    size_t m_liveCount = 0;
};

}  // namespace engine

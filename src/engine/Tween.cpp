/*
 * Animates transforms, colours and plain numbers over time, and runs delayed calls. The starting
 * methods go through Make, which takes a slot, lists it as active and links it into its target's
 * own chain. Update then drives live slots through Advance, Begin on the first run, Apply and
 * Write, until Finish kills them. A killed slot stays in the active list until ReleaseDead ends
 * the pass, so callbacks may start or cancel tweens in the middle of it. Handles pair a slot index
 * with a generation, which Kill raises to make old handles miss.
 */
#include "engine/Tween.h"

#include "engine/ColorTarget.h"
#include "engine/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A duration that is a whole number of frames must not spill into one more frame through
// float rounding of the frame times. The remainder is carried, so no loop drifts by it.
constexpr double kFrameTolerance = 1e-5;

float ShortestTurn(float degrees) {
    return WrapDegrees(degrees + 180.f) - 180.f;
}

// Copy of `current` with the tween's component (or all of them, axis < 0) taken from `value`.
Vec3 Merge(Vec3 current, const Vec4& value, int axis) {
    if (axis < 0) {
        return Vec3(value);
    }
    current[axis] = value[axis];
    return current;
}

}  // namespace

// The active list keeps pointers into m_slots, and Update holds a reference across callbacks, so
// slots must stay at their addresses when more are added.
Tweens::Tweens() {
    m_free.reserve(kPreparedSlots);
    m_active.reserve(kPreparedSlots);
    m_released.reserve(kPreparedSlots);
    for (uint32_t index = 0; index < kPreparedSlots; ++index) {
        m_slots.emplace_back().index = index;
    }
    // Taken from the back: the first tween gets slot 0.
    for (uint32_t index = kPreparedSlots; index-- > 0;) {
        m_free.push_back(index);
    }
}

Tweens::~Tweens() = default;

TweenRef Tweens::Move(GameObject& target, Vec3 worldTo, float duration) {
    return Make(&target, Property::WorldPosition, kAllAxes, Vec4(worldTo, 0.f), duration);
}

TweenRef Tweens::MoveLocal(GameObject& target, Vec3 to, float duration) {
    return Make(&target, Property::LocalPosition, kAllAxes, Vec4(to, 0.f), duration);
}

// The number fills all four components, so the one picked by the axis index holds it whichever
// axis that is.
TweenRef Tweens::MoveX(GameObject& target, float worldX, float duration) {
    return Make(&target, Property::WorldPosition, 0, Vec4(worldX), duration);
}

TweenRef Tweens::MoveY(GameObject& target, float worldY, float duration) {
    return Make(&target, Property::WorldPosition, 1, Vec4(worldY), duration);
}

TweenRef Tweens::MoveLocalX(GameObject& target, float x, float duration) {
    return Make(&target, Property::LocalPosition, 0, Vec4(x), duration);
}

TweenRef Tweens::MoveLocalY(GameObject& target, float y, float duration) {
    return Make(&target, Property::LocalPosition, 1, Vec4(y), duration);
}

TweenRef Tweens::Scale(GameObject& target, Vec3 to, float duration) {
    return Make(&target, Property::LocalScale, kAllAxes, Vec4(to, 0.f), duration);
}

TweenRef Tweens::ScaleY(GameObject& target, float to, float duration) {
    return Make(&target, Property::LocalScale, 1, Vec4(to), duration);
}

TweenRef Tweens::Rotate(GameObject& target, Vec3 localEulerTo, float duration) {
    return Make(&target, Property::LocalEuler, kAllAxes, Vec4(localEulerTo, 0.f), duration);
}

TweenRef Tweens::RotateZ(GameObject& target, float localZDegrees, float duration) {
    return Make(&target, Property::LocalEuler, 2, Vec4(localZDegrees), duration);
}

TweenRef Tweens::RotateAround(GameObject& target, Vec3 axis, float degrees, float duration) {
    TweenRef ref = Make(&target, Property::RotateAround, kAllAxes, Vec4(degrees), duration);
    // Find gives null here when Make refused the target, and the axis is then dropped with it.
    if (Slot* slot = Find(ref)) {
        const bool degenerate = glm::dot(axis, axis) <= 0.f;
        if (degenerate) {
            spdlog::warn("Tweens: rotation of '{}' about a zero axis turns about z", target.name());
        }
        // Normalizing a zero vector would divide by zero and spread NaN into the rotation.
        slot->axisVector = degenerate ? Vec3(0.f, 0.f, 1.f) : glm::normalize(axis);
    }
    return ref;
}

TweenRef Tweens::Alpha(GameObject& target, float to, float duration) {
    return Make(&target, Property::Alpha, kAllAxes, Vec4(to), duration);
}

TweenRef Tweens::Color(GameObject& target, engine::Color to, float duration) {
    return Make(&target, Property::Color, kAllAxes, to, duration);
}

TweenRef Tweens::Value(GameObject& owner, float from, float to, float duration,
                       std::function<void(float)> onValue) {
    TweenRef ref = Make(&owner, Property::Value, kAllAxes, Vec4(to), duration);
    if (Slot* slot = Find(ref)) {
        // Begin reads no start for a plain value, so it has to be set here.
        slot->from = Vec4(from);
        slot->onValue = std::move(onValue);
    }
    return ref;
}

TweenRef Tweens::DelayedCall(float seconds, std::function<void()> fn, GameObject* owner) {
    // The wait is the tween's duration and the function its completion, so Finish makes the call.
    // The owner may be null; with one, cancelling or pausing that object's tweens also affects the
    // call.
    TweenRef ref = Make(owner, Property::Call, kAllAxes, Vec4(0.f), seconds);
    if (Slot* slot = Find(ref)) {
        slot->onComplete = std::move(fn);
    }
    return ref;
}

// Cancelled tweens stop where they are: no final value is written and onComplete does not run.
void Tweens::Cancel(GameObject& target) {
    ForEachOf(target, [this](Slot& slot) { Kill(slot); });
}

void Tweens::Pause(GameObject& target) {
    ForEachOf(target, [](Slot& slot) { slot.paused = true; });
}

void Tweens::Resume(GameObject& target) {
    ForEachOf(target, [](Slot& slot) { slot.paused = false; });
}

// Paused and delayed tweens count too, as they stay linked until killed.
bool Tweens::IsTweening(const GameObject& target) const {
    return target.m_firstTween != kNone;
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    // Tweens started by callbacks during this pass first advance in the next one.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = *m_active[i];
        // A callback earlier in the pass may have killed this slot, which is still listed. Tweens
        // of a destroyed target are skipped here, not killed.
        if (!slot.live || slot.paused || (slot.target && slot.target->destroyed())) {
            continue;
        }
        Advance(slot, slot.ignoreTimeScale ? unscaledDt : scaledDt);
    }
    ReleaseDead();
}

TweenRef Tweens::Make(GameObject* target, Property property, int axis, Vec4 to, float duration) {
    if (target && (target->destroyed() || target->isTemplate())) {
        spdlog::error("Tweens: '{}' is not a live object; no tween started", target->name());
        return {};
    }
    uint32_t index = 0;
    if (m_free.empty()) {
        // With no free slot left the pool grows by one, and ReleaseDead later adds that slot to
        // the free list.
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back().index = index;
    } else {
        index = m_free.back();
        m_free.pop_back();
    }
    Slot& slot = m_slots[index];
    // The generation must survive the wipe: starting again from its default could make a handle to
    // an earlier tween match this one.
    const uint32_t generation = slot.generation;
    slot = Slot{};
    slot.index = index;
    slot.generation = generation;
    slot.live = true;
    slot.property = property;
    slot.axis = axis;
    slot.to = to;
    slot.duration = std::max(0.f, duration);
    slot.target = target;
    m_active.push_back(&slot);
    ++m_liveCount;
    if (target) {
        Link(slot);
    }
    return TweenRef(this, index, generation);
}

Tweens::Slot* Tweens::Find(const TweenRef& ref) {
    if (ref.m_tweens != this || ref.m_slot >= m_slots.size()) {
        return nullptr;
    }
    Slot& slot = m_slots[ref.m_slot];
    return slot.live && slot.generation == ref.m_generation ? &slot : nullptr;
}

// Takes one tween forward by dt seconds: first its delay, then its elapsed time, then whole
// passes, and last the value for what remains.
void Tweens::Advance(Slot& slot, double dt) {
    if (slot.delayLeft > 0.0) {
        slot.delayLeft -= dt;
        if (slot.delayLeft > 0.0) {
            return;
        }
        // Time beyond the delay goes to the tween itself: with 0.01 s of delay left and a step of
        // 0.016 s, it starts 0.006 s in.
        dt = -slot.delayLeft;
        slot.delayLeft = 0.0;
    }
    // The start value is read only once the delay is over, so changes made to the target while
    // waiting are respected.
    if (!slot.started) {
        slot.started = true;
        Begin(slot);
    }
    // Without a length there is nothing to divide by below; such a tween jumps to its end and
    // finishes, even when set to loop endlessly.
    if (slot.duration <= 0.f) {
        Finish(slot);
        return;
    }
    slot.elapsed += dt;
    if (slot.elapsed + kFrameTolerance >= slot.duration) {
        // One long step may cover several passes. With a duration of 0.5 and 1.2 elapsed, 2 passes
        // are done and 0.2 is carried over; of 3 loops, the last is then running.
        const double passes = std::floor((slot.elapsed + kFrameTolerance) / slot.duration);
        if (slot.loops >= 0 && slot.passesDone + passes >= slot.loops) {
            Finish(slot);
            return;
        }
        // The tolerance can leave this slightly below zero, which Apply clamps.
        slot.elapsed -= passes * slot.duration;
        const double done = slot.passesDone + passes;
        // Endless tweens only need the parity of their passes (the ping-pong direction).
        slot.passesDone = static_cast<int>(slot.loops < 0 ? std::fmod(done, 2.0) : done);
    }
    Apply(slot, static_cast<float>(slot.elapsed / slot.duration));
}

void Tweens::Begin(Slot& slot) {
    switch (slot.property) {
        case Property::Call:
        case Property::Value:
            return;
        case Property::RotateAround:
            // The angle runs from 0 to the full amount and is not shortened, so 720 degrees makes
            // two turns. The rotation at the start is kept as the base for every write.
            slot.from = Vec4(0.f);
            slot.baseRotation = slot.target->transform().localRotation();
            return;
        case Property::Alpha:
        case Property::Color:
            if (!FirstColorTarget(*slot.target)) {
                spdlog::warn("Tweens: '{}' has no colour to tween", slot.target->name());
            }
            break;
        default:
            break;
    }
    // Saved first, because slot.to is overwritten with the start value so that components outside
    // the tween's axis do not change.
    const Vec4 target = slot.to;
    slot.from = Read(slot);
    slot.to = slot.from;
    if (slot.axis == kAllAxes) {
        slot.to = target;
    } else {
        slot.to[slot.axis] = target[slot.axis];
    }
    if (slot.property == Property::LocalEuler) {
        for (int c = 0; c < 3; ++c) {
            // The end is moved to lie a short turn from the start, so it may leave the usual
            // range: from 350 to 10 degrees should run to 370. Whole extra turns are lost.
            slot.to[c] = slot.from[c] + ShortestTurn(slot.to[c] - slot.from[c]);
        }
    }
}

void Tweens::Finish(Slot& slot) {
    // The number of the last pass decides where a ping-pong tween rests: 2 loops end on pass 1,
    // which runs backwards to the start, while 3 loops end on pass 2, at the target.
    const int lastPass = slot.loops < 0 ? 0 : slot.loops - 1;
    slot.passesDone = lastPass;
    Apply(slot, 1.f);
    // The value callback run by Apply may have cancelled this tween. Killing it again would upset
    // the live count, and a cancelled tween must not report completion.
    if (!slot.live) {
        return;
    }
    // Killed before the callback, so code in it no longer finds this tween on the target and can
    // start a new one.
    Kill(slot);
    // The slot is reused only after this update, so the callback outlives its own call.
    if (slot.onComplete) {
        slot.onComplete();
    }
}

void Tweens::Apply(Slot& slot, float progress) {
    if (slot.property == Property::Call) {
        return;
    }
    progress = std::clamp(progress, 0.f, 1.f);
    // Passes count from 0, so odd ones run backwards.
    if (slot.loopType == LoopType::PingPong && slot.passesDone % 2 == 1) {
        progress = 1.f - progress;
    }
    // (linear easing of a progress in [0, 1] is the progress itself)
    const float eased = slot.ease == Ease::Linear ? progress : Evaluate(slot.ease, progress);
    Write(slot, glm::mix(slot.from, slot.to, eased));
}

Vec4 Tweens::Read(const Slot& slot) const {
    const Transform& t = slot.target->transform();
    switch (slot.property) {
        case Property::WorldPosition:
            return Vec4(t.position(), 0.f);
        case Property::LocalPosition:
            return Vec4(t.localPosition(), 0.f);
        case Property::LocalScale:
            return Vec4(t.localScale(), 0.f);
        case Property::LocalEuler:
            return Vec4(t.localEulerAngles(), 0.f);
        case Property::Alpha:
            if (const ColorTarget* c = FirstColorTarget(*slot.target)) {
                return Vec4(c->color().a);
            }
            // Without a colour to read, start and end are equal and the tween just runs out its
            // time.
            return slot.to;
        case Property::Color:
            if (const ColorTarget* c = FirstColorTarget(*slot.target)) {
                return c->color();
            }
            return slot.to;
        default:
            return slot.from;
    }
}

void Tweens::Write(Slot& slot, const Vec4& value) {
    // Handled before the transform is fetched, as a plain value touches nothing on its owner.
    if (slot.property == Property::Value) {
        if (slot.onValue) {
            slot.onValue(value.x);
        }
        return;
    }
    Transform& t = slot.target->transform();
    switch (slot.property) {
        case Property::WorldPosition:
            // The current position is read again on each write, so a tween of x leaves y and z to
            // whatever else moves them, such as a MoveY running alongside.
            t.SetPosition(Merge(t.position(), value, slot.axis));
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(Merge(t.localPosition(), value, slot.axis));
            break;
        case Property::LocalScale:
            t.SetLocalScale(Merge(t.localScale(), value, slot.axis));
            break;
        case Property::LocalEuler:
            t.SetLocalEulerAngles(Merge(t.localEulerAngles(), value, slot.axis));
            break;
        case Property::RotateAround:
            // Built from the stored base, not the current rotation, so errors do not add up over
            // frames. Multiplying on the right turns about the axis in the object's own rotated
            // frame.
            t.SetLocalRotation(slot.baseRotation *
                               glm::angleAxis(glm::radians(value.x), slot.axisVector));
            break;
        case Property::Alpha:
        case Property::Color:
            // All colour targets are written, though the start came from the first one only. An
            // alpha tween keeps the red, green and blue of each.
            for (const auto& behaviour : slot.target->behaviours()) {
                if (auto* c = dynamic_cast<ColorTarget*>(behaviour.get())) {
                    engine::Color color = value;
                    if (slot.property == Property::Alpha) {
                        color = c->color();
                        color.a = value.x;
                    }
                    c->SetColor(color);
                }
            }
            break;
        case Property::Value:
        case Property::Call:
            break;
    }
}

// Must be called once per live slot, since it lowers the live count. The callbacks stay in place,
// as one of them may be running now.
void Tweens::Kill(Slot& slot) {
    slot.live = false;
    ++slot.generation;
    --m_liveCount;
    if (slot.target) {
        Unlink(slot);
    }
}

// Puts the slot at the head of its target's chain. The links are slot indexes, with kNone at both
// ends.
void Tweens::Link(Slot& slot) {
    uint32_t& first = slot.target->m_firstTween;
    slot.prevOfTarget = kNone;
    slot.nextOfTarget = first;
    if (first != kNone) {
        m_slots[first].prevOfTarget = slot.index;
    }
    first = slot.index;
}

void Tweens::Unlink(Slot& slot) {
    if (slot.prevOfTarget != kNone) {
        m_slots[slot.prevOfTarget].nextOfTarget = slot.nextOfTarget;
    } else {
        // No previous slot means this was the head, so the object must point to the next one.
        slot.target->m_firstTween = slot.nextOfTarget;
    }
    if (slot.nextOfTarget != kNone) {
        m_slots[slot.nextOfTarget].prevOfTarget = slot.prevOfTarget;
    }
    slot.prevOfTarget = kNone;
    slot.nextOfTarget = kNone;
}

void Tweens::ReleaseDead() {
    // Every live slot is active, so the active list holds dead ones only when it is longer.
    if (m_active.size() == m_liveCount) {
        return;
    }
    std::erase_if(m_active, [this](const Slot* slot) {
        if (slot->live) {
            return false;
        }
        m_released.push_back(slot->index);
        return true;
    });
    // Captures are destroyed only now; their destructors may even start tweens safely,
    // since these slots join the free list afterwards.
    for (const uint32_t index : m_released) {
        Slot& slot = m_slots[index];
        slot.onComplete = nullptr;
        slot.onValue = nullptr;
        slot.target = nullptr;
    }
    // The raised generations go back with the slots, so handles to the finished tweens stay
    // invalid after reuse.
    m_free.insert(m_free.end(), m_released.begin(), m_released.end());
    m_released.clear();
}

template <class Fn>
void Tweens::ForEachOf(const GameObject& target, Fn&& fn) {
    for (uint32_t index = target.m_firstTween; index != kNone;) {
        Slot& slot = m_slots[index];
        // The next index is read before the call, because Kill unlinks the slot and clears it.
        index = slot.nextOfTarget;
        fn(slot);
    }
}

ColorTarget* Tweens::FirstColorTarget(const GameObject& target) {
    for (const auto& behaviour : target.behaviours()) {
        if (auto* c = dynamic_cast<ColorTarget*>(behaviour.get())) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace engine

/*
 * Alternates between a timer and a burst: ScheduleDebug waits, Debug sets the frame count, and
 * Update spends it and then schedules the next wait.
 */
#include "ui/ZBugger.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

void ZBugger::OnStart() {
    currentpos = transform().localPosition();
    ScheduleDebug();
}

void ZBugger::Update() {
    if (debugcount <= 0) {
        return;
    }
    engine::Random& random = host().random();
    const float dx = random.RangeFloat(-0.3f, 0.3f);
    const float dy = random.RangeFloat(-0.1f, 0.1f);
    // The offset is added to the stored start, not to the last spot, so the jitter cannot wander
    // off.
    transform().SetLocalPosition(currentpos + engine::Vec3(dx, dy, 0.f));
    if (--debugcount == 0) {
        ScheduleDebug();
    }
}

void ZBugger::Debug() {
    debugcount = host().random().RangeInt(5, 12);
}

void ZBugger::ScheduleDebug() {
    host().tweens().DelayedCall(
        host().random().RangeFloat(1.f, 3.f), [this] { Debug(); }, &gameObject());
}

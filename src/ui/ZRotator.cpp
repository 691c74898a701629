/*
 * Scales the turn by the frame time, so the pace does not depend on the frame rate.
 */
#include "ui/ZRotator.h"

#include "engine/Host.h"
#include "engine/Transform.h"

void ZRotator::Update() {
    const engine::Vec3 turn = speed * host().time().deltaTime;
    engine::Transform& t = transform();
    if (isWorld) {
        t.SetEulerAngles(t.eulerAngles() + turn);
    } else {
        t.SetLocalEulerAngles(t.localEulerAngles() + turn);
    }
}

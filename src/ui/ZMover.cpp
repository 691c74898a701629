/*
 * Moves by speed times frame time and wraps at most once a frame.
 */
#include "ui/ZMover.h"

#include "engine/Host.h"
#include "engine/Transform.h"

void ZMover::Update() {
    engine::Vec3 p = transform().localPosition();
    p.x += currentSpeed * host().time().deltaTime;
    if (p.x <= maxPosition) {
        p.x += minusPosition;
    }
    transform().SetLocalPosition(p);
}

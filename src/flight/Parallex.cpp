/*
 * Shifts a layer each frame against its speed vector while the moving flag is set; a reset stops
 * it at the position recorded at creation.
 */
#include "flight/Parallex.h"

#include "engine/Host.h"
#include "engine/Transform.h"

void Parallex::OnCreate() {
    initialPosition = transform().localPosition();
}

void Parallex::Update() {
    if (isMoving) {
        transform().SetLocalPosition(transform().localPosition() -
                                     parallaxSpeed * host().time().deltaTime);
    }
}

void Parallex::Reset() {
    transform().SetLocalPosition(initialPosition);
    isMoving = false;
    transform().SetLocalEulerAngles(tilt);
}

/*
 * Shifts a layer by its speed each frame while the moving flag is set, and puts it back to the
 * position stored at creation on reset.
 */
#include "flight/Parallex.h"

#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Transform.h"
#include "scene/ModeNumbers.h"

namespace {

constexpr engine::Vec3 kClassicTilt{0.f, -6.f, 0.f};
constexpr engine::Vec3 kOtherTilt{-6.65f, -11.032f, 1.f};

}  // namespace

void Parallex::OnCreate() {
    initialPosition = transform().localPosition();
}

void Parallex::Update() {
    if (isMoving) {
        // The speed is subtracted, so a positive x of 10 carries the layer 0.2 towards negative x
        // in 0.02 seconds.
        transform().SetLocalPosition(transform().localPosition() -
                                     parallaxSpeed * host().time().deltaTime);
    }
}

void Parallex::Reset() {
    transform().SetLocalPosition(initialPosition);
    isMoving = false;
    const bool classic =
        GameScene::instance && GameScene::instance->GetMode() == mode_numbers::kClassic;
    transform().SetLocalEulerAngles(classic ? kClassicTilt : kOtherTilt);
}

/*
 * Keeps the swing going without an Update, as the end of each tween starts the opposite one; the
 * first leg leaves from the object's starting angle, while later ones cover 60 degrees in the same
 * second.
 */
#include "ui/Rotator.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"

namespace {
constexpr float kSwingDegrees = 30.f;
constexpr float kSwingSeconds = 1.f;
}  // namespace

void Rotator::OnStart() {
    RotateTo();
}

void Rotator::RotateTo() {
    host()
        .tweens()
        .RotateZ(gameObject(), kSwingDegrees, kSwingSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetOnComplete([this] { RotateFrom(); });
}

void Rotator::RotateFrom() {
    host()
        .tweens()
        .RotateZ(gameObject(), -kSwingDegrees, kSwingSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetOnComplete([this] { RotateTo(); });
}

/*
 * Shakes the camera by displacing it around a saved pose. DoShake saves the pose and sets the
 * intensity; Update then jitters and lowers the intensity each frame until it is used up, and puts
 * the saved pose back on the following frame.
 */
#include "app/ZCameraMgr.h"

#include "app/ZSettingsMgr.h"
#include "engine/Host.h"
#include "engine/Transform.h"

namespace {
constexpr float kShakeStart = 0.01f;
constexpr float kShakeDecay = 0.01f;
constexpr float kTiltFactor = 0.2f;
}  // namespace

void ZCameraMgr::OnStart() {
    instance = this;
    Shaking = false;
}

void ZCameraMgr::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ZCameraMgr::DoShake() {
    if (ZSettingsMgr::ReducedMotion()) {
        return;
    }
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    ShakeDecay = kShakeDecay;
    ShakeIntensity = kShakeStart;
    Shaking = true;
}

// With a start and decay of 0.01, the first update jitters by up to 0.01 units and brings the
// intensity to 0; the second takes the other branch, restores the pose and clears Shaking.
void ZCameraMgr::Update() {
    if (ShakeIntensity > 0.f) {
        Jitter();
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        Shaking = false;
        transform().SetPosition(OriginalPos);
        transform().SetRotation(OriginalRot);
    }
}

void ZCameraMgr::Jitter() {
    engine::Random& random = host().random();
    transform().SetPosition(OriginalPos + random.InsideUnitSphere() * ShakeIntensity);
    engine::Quat tilted = OriginalRot;
    tilted.x += kTiltFactor * random.RangeFloat(-ShakeIntensity, ShakeIntensity);
    tilted.y += kTiltFactor * random.RangeFloat(-ShakeIntensity, ShakeIntensity);
    tilted.z += kTiltFactor * random.RangeFloat(-ShakeIntensity, ShakeIntensity);
    tilted.w += kTiltFactor * random.RangeFloat(-ShakeIntensity, ShakeIntensity);
    // The nudged components are no longer a unit quaternion; as a rotation it must be one.
    transform().SetRotation(glm::normalize(tilted));
}

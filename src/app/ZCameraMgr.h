#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// The behaviour on the game camera's object: registers itself as `instance` and shakes the
// camera (never while the player asked for reduced motion). A shake jitters the world pose for as
// long as its intensity lasts (one frame with the values DoShake sets), then puts the camera back
// exactly where it was.
class ZCameraMgr : public engine::Cloneable<ZCameraMgr> {
public:
    static inline ZCameraMgr* instance = nullptr;

    // Starts a shake from the camera's present world pose.
    void DoShake();

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    bool Shaking = false;
    float ShakeDecay = 0.f;
    float ShakeIntensity = 0.f;
    engine::Vec3 OriginalPos{0.f};
    engine::Quat OriginalRot{1.f, 0.f, 0.f, 0.f};

private:
    void Jitter();
};

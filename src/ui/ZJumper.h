#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Math.h"

// Bobs its object by `positionChange` and back forever, after `startDelay` seconds; with
// `isScale` it also squashes slightly in step.
class ZJumper : public engine::Cloneable<ZJumper> {
public:
    float duration = 0.f;
    engine::Vec3 positionChange{0.f};
    engine::Ease easeType = engine::Ease::Linear;
    float startDelay = 0.f;
    bool isScale = false;

    void OnStart() override;
    void Move();
};

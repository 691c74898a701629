#pragma once

#include "engine/Behaviour.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine::ui {
class RectTransform;
}

enum class FLYANIMTYPE { FLYFROMLEFT = 0, FLYFROMRIGHT = 1, FLYFROMTOP = 2, FLYFROMBOTTOM = 3 };

// Every time its object becomes active, it flies in to where it stands from `moveValue`
// away on the chosen side.
class ZFlyAnimator : public engine::Cloneable<ZFlyAnimator> {
public:
    engine::Ease tweenType = engine::Ease::InOutCubic;
    FLYANIMTYPE flyAnimType = FLYANIMTYPE::FLYFROMTOP;
    float duration = 1.f;
    float moveValue = 2.f;
    // Kept with the scene data; the fly-in does not need it.
    engine::ui::RectTransform* canvasRect = nullptr;
    // Where the object stood when it became active: the end of the flight.
    engine::Vec3 currentPosition{0.f};

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Vec3 StartOffset() const;
};

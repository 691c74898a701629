#pragma once

#include "engine/Behaviour.h"

// A floor that rises to the controller's bottle when told to.
class FloorObject : public engine::Cloneable<FloorObject> {
public:
    static constexpr float kRiseSeconds = 5.f;

    void FloorIsRising(bool p_status);
};

#pragma once

#include "engine/Behaviour.h"

// Puts its object at a random spot within 1.5 units of its parent's origin every frame.
class ZNoiser : public engine::Cloneable<ZNoiser> {
public:
    void Update() override;
};

#pragma once

#include "engine/Behaviour.h"

// Fades its object's colours to `alphavalue` and back, forever (held still with reduced motion).
class ZBlinker : public engine::Cloneable<ZBlinker> {
public:
    float duration = 1.f;
    float alphavalue = 0.f;

    void OnStart() override;
    void Alpha();
};

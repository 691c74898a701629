#pragma once

#include "ui/ZScaler.h"

// The pulse of ZScaler at a slower pace, for stars.
class StarScaler : public engine::Cloneable<StarScaler, ZScaler> {
public:
    StarScaler() : Cloneable(kPeriod) {}

private:
    static constexpr float kPeriod = 0.5f;
};

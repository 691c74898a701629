#pragma once

#include "engine/Behaviour.h"

// Squashes its object's height to 0.6 and back, forever (held still with reduced motion).
class ZEnemyScaler : public engine::Cloneable<ZEnemyScaler> {
public:
    void OnStart() override;
};

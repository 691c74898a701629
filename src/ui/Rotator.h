#pragma once

#include "engine/Behaviour.h"

// Swings its object between 30 and -30 degrees about z, a second each way, forever.
class Rotator : public engine::Cloneable<Rotator> {
public:
    void OnStart() override;
    void RotateTo();
    void RotateFrom();
};

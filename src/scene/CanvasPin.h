#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// Keeps a world object (a world text, say) under a point of the canvas, whatever the main
// camera does: every frame it is put `distance` in front of the camera under `canvasPoint`,
// turned to face the camera and scaled so that one of its local units spans one canvas unit.
class CanvasPin : public engine::Cloneable<CanvasPin> {
public:
    // Canvas units from the lower-left corner, y up, as the UI widgets are placed.
    engine::Vec2 canvasPoint{0.f};
    float distance = 10.f;

    void OnStart() override { Pin(); }
    void Update() override { Pin(); }

private:
    void Pin();
};

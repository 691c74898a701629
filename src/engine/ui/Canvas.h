#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Viewport.h"

#include <cstdint>

namespace engine::ui {

// The root of a screen-space UI hierarchy: the 720 x 1280 portrait canvas, letterboxed into
// the window. Widget coordinates are canvas units with the origin at the lower-left corner
// and y up; the draw context and the pointer use the top-left corner and y down. Canvases
// with a higher sorting order are in front; among equals, the one made later is in front.
class Canvas : public Cloneable<Canvas> {
public:
    static constexpr float kWidth = Viewport::kCanvasWidth;
    static constexpr float kHeight = Viewport::kCanvasHeight;

    int sortingOrder = 0;

    // Widget canvas units to draw / pointer canvas units, and back (the same flip).
    static Vec2 ToScreen(Vec2 canvasPoint) { return {canvasPoint.x, kHeight - canvasPoint.y}; }
    static Vec2 FromScreen(Vec2 screenPoint) { return {screenPoint.x, kHeight - screenPoint.y}; }

    // Order of making: copies made later sort in front of their originals.
    uint64_t serial() const { return m_serial; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_serial = 0;
};

}  // namespace engine::ui

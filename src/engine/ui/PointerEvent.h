#pragma once

#include "engine/Math.h"

namespace engine::ui {

// One pointer report as a widget sees it; positions in canvas units (y up).
struct PointerEvent {
    Vec2 position{0.f};
    Vec2 pressPosition{0.f};
    // Movement since the previous report.
    Vec2 delta{0.f};
};

}  // namespace engine::ui

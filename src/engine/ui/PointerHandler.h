#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

// A behaviour that takes pointer presses (buttons, scroll views, the play area). The UI
// system gives a press to the nearest handler at or above the frontmost widget hit, and
// sends that handler the rest of the gesture.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // `over`: the pointer was lifted over this same handler (a click).
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*over*/) {}
    // Handlers that scroll take over a gesture once it moves far enough.
    virtual bool handlesDrag() const { return false; }
    virtual void OnDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine::ui

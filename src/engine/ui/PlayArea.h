#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// The full-screen play area behind every canvas: it takes the presses that no widget took,
// and the release that ends them. Gameplay listens for the taps here.
class PlayArea : public Cloneable<PlayArea>, public PointerHandler {
public:
    Event onPointerDown;
    Event onPointerUp;

    // Where the last press or release was, in canvas units (y up).
    Vec2 lastPosition() const { return m_lastPosition; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Vec2 m_lastPosition{0.f};
};

}  // namespace engine::ui

#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// A pressable widget. Every press reaches the pointer-down listeners; a click (a press
// released over the button) reaches the click listeners when the button is interactable.
// A press dragged off the button before release gives no click. The automation driver
// presses and releases through Press() / Release() exactly as a finger does.
class Button : public Cloneable<Button>, public PointerHandler {
public:
    bool interactable = true;
    Event onPointerDown;
    Event onClick;

    // A finger goes down on the button (ignored while the button is inactive).
    void Press();
    // The finger is lifted; `over` when still over the button.
    void Release(bool over = true);
    // Press and release over the button.
    void Click();
    bool pressed() const { return m_pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool m_pressed = false;
};

}  // namespace engine::ui

/*
 * Turns pointer events into one pressed flag and two events; the pointer overrides and Click() all
 * run through Press() and Release(), so a click needs an accepted press first.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UISystem.h"

namespace engine::ui {

void Button::Press() {
    if (!isActiveAndEnabled()) {
        return;
    }
    m_pressed = true;
    onPointerDown.Invoke();
}

void Button::Release(bool over) {
    if (!m_pressed) {
        return;
    }
    // Cleared before the listeners run, so a Release() made from inside one finds no press and
    // gives no second click.
    m_pressed = false;
    if (over && interactable && isActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::Click() {
    Press();
    Release(true);
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    Press();
}

void Button::OnPointerUp(const PointerEvent& /*event*/, bool over) {
    Release(over);
}

void Button::OnDisable() {
    m_pressed = false;
    UISystem::Of(host()).Forget(*this);
}

void Button::RemapReferences(const CloneMap& map) {
    onPointerDown.RemapReferences(map);
    onClick.RemapReferences(map);
}

}  // namespace engine::ui

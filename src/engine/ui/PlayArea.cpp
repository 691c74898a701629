/*
 * Stores the position of a press or release before raising its event, so listeners can read it,
 * and stays registered with the UI system while enabled.
 */
#include "engine/ui/PlayArea.h"

#include "engine/ui/UISystem.h"

namespace engine::ui {

void PlayArea::OnPointerDown(const PointerEvent& event) {
    m_lastPosition = event.position;
    onPointerDown.Invoke();
}

void PlayArea::OnPointerUp(const PointerEvent& event, bool /*over*/) {
    m_lastPosition = event.position;
    onPointerUp.Invoke();
}

void PlayArea::OnEnable() {
    UISystem::Of(host()).Register(*this);
}

void PlayArea::OnDisable() {
    UISystem& ui = UISystem::Of(host());
    // Gives up a press still held here.
    ui.Forget(*this);
    ui.Unregister(*this);
}

void PlayArea::RemapReferences(const CloneMap& map) {
    onPointerDown.RemapReferences(map);
    onPointerUp.RemapReferences(map);
}

}  // namespace engine::ui

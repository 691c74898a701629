/*
 * Starts a press guard under its own address when enabled and ends it when disabled.
 */
#include "engine/ui/PressGuard.h"

#include "engine/ui/UISystem.h"

namespace engine::ui {

void PressGuard::OnEnable() {
    UISystem::Of(host()).GuardPresses(this, seconds);
}

void PressGuard::OnDisable() {
    UISystem::Of(host()).EndGuard(this);
}

}  // namespace engine::ui

/*
 * Numbers each canvas from a process-wide counter when it is created and keeps it registered with
 * the UISystem while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {
uint64_t g_nextSerial = 1;
}

void Canvas::OnCreate() {
    m_serial = g_nextSerial++;
}

void Canvas::OnEnable() {
    UISystem::Of(host()).Register(*this);
}

void Canvas::OnDisable() {
    UISystem::Of(host()).Unregister(*this);
}

}  // namespace engine::ui

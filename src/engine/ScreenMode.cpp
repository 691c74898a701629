/*
 * Tracks full screen on or off and switches it through the callback given to Attach(); without
 * one, as after Detach(), SetFullscreen() returns false.
 */
#include "engine/ScreenMode.h"

#include "engine/Input.h"

#include <spdlog/spdlog.h>

namespace engine {

bool ScreenMode::SetFullscreen(bool fullscreen) {
    if (!m_apply) {
        return false;
    }
    if (fullscreen == m_fullscreen) {
        return true;
    }
    if (!m_apply(fullscreen)) {
        spdlog::warn("Window: it did not go {} full screen", fullscreen ? "to" : "out of");
        return false;
    }
    m_fullscreen = fullscreen;
    return true;
}

void ScreenMode::Attach(Apply apply, bool fullscreen) {
    m_apply = std::move(apply);
    m_fullscreen = fullscreen;
}

void ScreenMode::Detach() {
    m_apply = nullptr;
    m_fullscreen = false;
}

void ScreenMode::HandleKeys(Input& input) {
    const bool alt = input.GetKey("left alt") || input.GetKey("right alt");
    // Return is consumed only while an alt key is held, so a plain Return press stays for other
    // readers of the input.
    const bool toggle = input.ConsumeKeyDown("f11") || (alt && input.ConsumeKeyDown("return"));
    if (toggle) {
        SetFullscreen(!m_fullscreen);
    }
}

}  // namespace engine

/*
 * Keeps a full-screen flag in step with a window reached only through the attached callback. The
 * flag changes after the callback reports success, so it still holds the old mode when the window
 * refuses.
 */
#include "engine/Display.h"

#include "engine/Input.h"

#include <spdlog/spdlog.h>

namespace engine {

bool Display::SetFullscreen(bool fullscreen) {
    if (!m_apply) {
        return false;
    }
    if (fullscreen == m_fullscreen) {
        return true;
    }
    if (!m_apply(fullscreen)) {
        spdlog::warn("Display: the window did not go {} full screen", fullscreen ? "to" : "out of");
        return false;
    }
    m_fullscreen = fullscreen;
    return true;
}

void Display::Attach(Apply apply, bool fullscreen) {
    m_apply = std::move(apply);
    m_fullscreen = fullscreen;
}

void Display::Detach() {
    m_apply = nullptr;
    m_fullscreen = false;
}

void Display::HandleKeys(Input& input) {
    const bool alt = input.GetKey("left alt") || input.GetKey("right alt");
    // F11 is tested first and short-circuits: Return is consumed only while an Alt is held,
    // otherwise it stays for the game.
    const bool toggle = input.ConsumeKeyDown("f11") || (alt && input.ConsumeKeyDown("return"));
    if (toggle) {
        SetFullscreen(!m_fullscreen);
    }
}

}  // namespace engine

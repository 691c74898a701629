#pragma once

#include <functional>

namespace engine {

class Input;

// The screen mode of the game's window: whether there is a window that can fill the screen,
// and whether it does. The window attaches itself and carries the changes out; without one
// (headless, a page in a browser) there is nothing to change. F11 and Alt+Enter toggle it.
class Display {
public:
    // Puts the window in or out of full screen; true when it took the change.
    using Apply = std::function<bool(bool fullscreen)>;

    bool canFullscreen() const { return static_cast<bool>(m_apply); }
    bool fullscreen() const { return m_fullscreen; }
    // False, changing nothing, without a window or when the window refused.
    bool SetFullscreen(bool fullscreen);

    // By the window: it opened in `fullscreen` and carries changes out with `apply`.
    void Attach(Apply apply, bool fullscreen);
    void Detach();

    // Takes this frame's toggle keys from the input, so the Enter of Alt+Enter is no tap.
    void HandleKeys(Input& input);

private:
    Apply m_apply;
    bool m_fullscreen = false;
};

}  // namespace engine

#pragma once

#include <memory>

namespace engine::platform {

// SDL's video and events, up on a display a player can see. Held for as long as windows may be
// made; windows hold one too. A program that is to show a window opens it first, so a machine
// without a display is told in one line before anything else is done.
class Display {
public:
    // Null when there is no display to show the game on (the reason is logged).
    static std::unique_ptr<Display> Open();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

private:
    Display() = default;
};

}  // namespace engine::platform

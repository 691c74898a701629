#include "engine/platform/Display.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::platform {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL falls back to drawing into memory when no display answers; a window nobody can see is
// no window, unless such a driver was asked for by name.
bool ShowsNothing(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && !(asked && name == asked);
}

// A compositor is reached through WAYLAND_SOCKET, a WAYLAND_DISPLAY that is a path, or a
// socket in XDG_RUNTIME_DIR; without any of them, trying only prints libwayland's own error.
bool WaylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return std::getenv("WAYLAND_SOCKET") || std::getenv("XDG_RUNTIME_DIR") ||
           (display && display[0] == '/');
}

// SDL's video drivers in its own order, less `skipped`.
std::string DriversWithout(std::string_view skipped) {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name && skipped != name) {
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
        }
    }
    return drivers;
}

// Starts SDL's video, choosing the driver as SDL does, but not trying one that cannot reach a
// display when no driver was asked for.
bool StartVideo() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || WaylandReachable()) {
        return SDL_InitSubSystem(kSubsystems) == 0;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithout("wayland").c_str());
    const bool started = SDL_InitSubSystem(kSubsystems) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

}  // namespace

std::unique_ptr<Display> Display::Open() {
    if (!StartVideo() || ShowsNothing(SDL_GetCurrentVideoDriver())) {
        spdlog::error("Window: no display to show the game on; --headless runs without one ({})",
                      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    return std::unique_ptr<Display>(new Display);
}

Display::~Display() {
    SDL_QuitSubSystem(kSubsystems);
}

}  // namespace engine::platform

/*
 * Picks the installed asset folder relative to the running program when it contains an OrvoCade
 * subfolder, and otherwise, or when SDL gives no base path, the caller's fallback.
 */
#include "engine/platform/AssetFolder.h"

#include <SDL.h>

#include <system_error>

namespace engine::platform {

std::filesystem::path AssetFolder(const std::filesystem::path& builtIn) {
    char* base = SDL_GetBasePath();
    if (!base) {
        return builtIn;
    }
    const std::filesystem::path installed =
        (std::filesystem::path(base) / ".." / "share" / "tumbleroost").lexically_normal();
    SDL_free(base);
    std::error_code ec;
    return std::filesystem::is_directory(installed / "OrvoCade", ec) ? installed : builtIn;
}

}  // namespace engine::platform

/*
 * Chooses between the accelerated renderer and SDL's software one in two steps: SkipAccelerated
 * decides before a renderer is made, from the setting and the presence of a device, and
 * PreferSoftware judges the one that was made. Only "auto" is open to the second step.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::platform {

namespace {

// GL_RENDERER strings of the CPU rasterisers Mesa and others ship, in lower case.
constexpr std::array<std::string_view, 6> kSoftwareGl{
    "llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "lavapipe"};

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The table is in lower case and matched as a substring, so "LLVMpipe (256 bits)" is
    // recognised. std::tolower needs the unsigned char, as negative values are undefined for it.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kSoftwareGl.begin(), kSoftwareGl.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

bool SkipAccelerated(const RendererSetting& setting, bool graphicsDevice) {
    return setting.value == RendererSetting::kSoftware ||
           (setting.value == RendererSetting::kAuto && !graphicsDevice);
}

bool HasGraphicsDevice() {
#ifdef __linux__
    // Mesa draws on the processor when asked to, or when there is no device node to draw with.
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && forced[0] != '\0' && forced[0] != '0') {
        // A value such as "1" counts as a yes; unset, empty or starting with 0 does not.
        return false;
    }
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        // Matches "renderD128" and "card0" but not "by-path".
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

bool PreferSoftware(const RendererSetting& setting, std::string_view driver,
                    std::optional<std::string_view> glRenderer) {
    if (setting.value != RendererSetting::kAuto || driver == RendererSetting::kSoftware) {
        return false;
    }
    // A driver without a GL string is kept.
    return glRenderer && IsSoftwareGl(*glRenderer);
}

}  // namespace engine::platform

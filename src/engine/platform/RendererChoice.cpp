#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine::platform {

namespace {

// GL_RENDERER strings of the CPU rasterisers Mesa and others ship, in lower case.
constexpr std::array<std::string_view, 6> kSoftwareGl{
    "llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "lavapipe"};

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kSoftwareGl.begin(), kSoftwareGl.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

bool PreferSoftware(const RendererSetting& setting, std::string_view driver,
                    std::optional<std::string_view> glRenderer) {
    if (setting.value != RendererSetting::kAuto || driver == RendererSetting::kSoftware) {
        return false;
    }
    return glRenderer && IsSoftwareGl(*glRenderer);
}

}  // namespace engine::platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// Which SDL renderer the window draws with (the `--renderer` setting):
//  - "auto": the accelerated one, unless it is a software GL rasteriser (llvmpipe, softpipe and
//    the like, which spend many threads and much memory to do what SDL's own software renderer
//    does cheaper), then SDL's software renderer. A machine without a graphics device goes
//    straight to SDL's software renderer, without loading GL at all;
//  - "software": SDL's software renderer;
//  - "accelerated": the accelerated one whatever it is;
//  - any SDL render driver by name ("opengl", "opengles2", ...).
struct RendererSetting {
    static constexpr std::string_view kAuto = "auto";
    static constexpr std::string_view kSoftware = "software";
    static constexpr std::string_view kAccelerated = "accelerated";

    std::string value{kAuto};
};

// True when a GL implementation naming itself `glRenderer` (its GL_RENDERER string) draws on
// the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// Whether to go straight to SDL's software renderer, not even trying the accelerated one.
bool SkipAccelerated(const RendererSetting& setting, bool graphicsDevice);

// Whether the machine has a graphics device GL could draw with (always true where that cannot
// be told).
bool HasGraphicsDevice();

// Whether to give up the accelerated renderer that was made for `setting` (its SDL driver name
// and, for a GL driver, its GL_RENDERER string) for SDL's software renderer.
bool PreferSoftware(const RendererSetting& setting, std::string_view driver,
                    std::optional<std::string_view> glRenderer);

}  // namespace engine::platform

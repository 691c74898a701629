#pragma once

#include "engine/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Host;
namespace platform {
class Platform;
}
}  // namespace engine

// The picture of the whole screen that the share buttons send: written by the host into the
// app's data folder, overwritten by every share.
class ScreenshotCapture {
public:
    static constexpr const char* kDefaultName = "tumbleroost_screenshot.png";
    static constexpr float kWriteCheckSeconds = 0.5f;

    // Asks the host to capture the screen to `name` in the data folder; returns the file's path.
    static std::string Capture(engine::Host& host, const std::string& name);

    // Checks at once, then every kWriteCheckSeconds, whether the file at `path` exists, then
    // runs `whenWritten` and ends. A file left from an earlier capture passes at once.
    static engine::Routine WriteCheck(engine::platform::Platform& platform, std::string path,
                                      std::function<void()> whenWritten);
};

#include "services/ScreenshotCapture.h"

#include "engine/Host.h"
#include "engine/platform/Platform.h"

#include <filesystem>

std::string ScreenshotCapture::Capture(engine::Host& host, const std::string& name) {
    const std::string path = (host.platform().dataFolder() / name).string();
    // A failed capture is logged by the host; the check then waits for the file anyway.
    host.platform().CaptureScreen(path);
    return path;
}

engine::Routine ScreenshotCapture::WriteCheck(engine::platform::Platform& platform,
                                              std::string path, std::function<void()> whenWritten) {
    while (!platform.FileExists(path)) {
        co_await engine::Wait(kWriteCheckSeconds);
    }
    whenWritten();
}

#pragma once
// PLACEHOLDER: replaced by the platform bridges. Host relies on these members only.
#include <filesystem>
#include <memory>
namespace engine::platform {
class Platform {
public:
    virtual ~Platform() = default;
    // Called by the host at the start of every frame, on the main thread: delivers results
    // of background work (HTTP) to their callers.
    virtual void Poll() {}
};
// Headless / test platform that records what the game asked of it.
std::unique_ptr<Platform> CreateRecordingPlatform();
}  // namespace engine::platform

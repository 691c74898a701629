#pragma once
// PLACEHOLDER: replaced by the platform bridges. Host relies on these members only.
#include <filesystem>
#include <memory>
namespace engine::platform {
class Platform {
public:
    virtual ~Platform() = default;
};
// Headless / test platform that records what the game asked of it.
std::unique_ptr<Platform> CreateRecordingPlatform();
}  // namespace engine::platform

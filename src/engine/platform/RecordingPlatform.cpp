#include "engine/platform/Platform.h"
namespace engine::platform {
std::unique_ptr<Platform> CreateRecordingPlatform() { return std::make_unique<Platform>(); }
}  // namespace engine::platform

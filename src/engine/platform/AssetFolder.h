#pragma once

#include <filesystem>

namespace engine::platform {

// The folder of the game's files (the arcade game list): <prefix>/share/tumbleroost beside an
// installed program (<prefix>/bin/tumbleroost), else `builtIn`, the source tree's assets that a
// program run from its build folder reads.
std::filesystem::path AssetFolder(const std::filesystem::path& builtIn);

}  // namespace engine::platform

#pragma once

#include "engine/Host.h"

#include <memory>

namespace engine {

// The host as the program runs the game, in a window, headless, in a web page, and in the
// tests and benchmarks that play it in-process: the house-ads network goes on first, then the
// scene `buildScene` builds (none when it is empty, for callers that build it themselves
// later). What differs between those runs is in `config`.
std::unique_ptr<Host> MakeProgramHost(HostConfig config, const Host::SceneBuilder& buildScene);

}  // namespace engine

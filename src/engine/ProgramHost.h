#pragma once

#include "engine/Host.h"

#include <functional>
#include <memory>

namespace engine {

// Puts the platform services (the advert network, the game-services platform) on a new host
// as systems. The program's `main` chooses them; the engine only runs what it is handed.
using ServicesBuilder = std::function<void(Host&)>;

// The host as the program runs the game, in a window, headless, in a web page, and in the
// tests and benchmarks that play it in-process: the services `addServices` adds go on first,
// then the scene `buildScene` builds (none when it is empty, for callers that build it
// themselves later). What differs between those runs is in `config`.
std::unique_ptr<Host> MakeProgramHost(HostConfig config, const ServicesBuilder& addServices,
                                      const Host::SceneBuilder& buildScene);

}  // namespace engine

/*
 * Makes a Host and runs the callbacks on it; an empty one is skipped, since calling an empty
 * std::function throws.
 */
#include "engine/ProgramHost.h"

namespace engine {

std::unique_ptr<Host> MakeProgramHost(HostConfig config, const ServicesBuilder& addServices,
                                      const Host::SceneBuilder& buildScene) {
    auto host = std::make_unique<Host>(std::move(config));
    if (addServices) {
        addServices(*host);
    }
    if (buildScene) {
        buildScene(*host);
    }
    return host;
}

}  // namespace engine

#include "engine/ProgramHost.h"

#include "engine/services/HouseAds.h"

namespace engine {

std::unique_ptr<Host> MakeProgramHost(HostConfig config, const Host::SceneBuilder& buildScene) {
    auto host = std::make_unique<Host>(std::move(config));
    host->AddSystem(std::make_unique<HouseAds>(*host));
    if (buildScene) {
        buildScene(*host);
    }
    return host;
}

}  // namespace engine

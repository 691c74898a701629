#pragma once

#include <cstdint>

namespace engine {

class Host;

// What a run holds at a moment, for watching growth over long play: the scene's objects (all
// it owns, templates included) and those active, the bodies in the physics simulation and those
// of them it moves, the textures and the bytes of their pixels (kept and uploaded), and the
// process's memory in RAM.
struct HostStats {
    uint64_t objects = 0;
    uint64_t activeObjects = 0;
    uint64_t bodies = 0;
    uint64_t awakeBodies = 0;
    uint64_t textures = 0;
    uint64_t textureBytes = 0;
    uint64_t rssKiB = 0;

    static HostStats Of(Host& host);
};

}  // namespace engine

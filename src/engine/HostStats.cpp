#include "engine/HostStats.h"

#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

HostStats HostStats::Of(Host& host) {
    HostStats stats;
    const auto& objects = host.scene().objects();
    stats.objects = objects.size();
    stats.activeObjects = uint64_t(std::count_if(objects.begin(), objects.end(), [](const auto& o) {
        return !o->isTemplate() && !o->destroyed() && o->activeInHierarchy();
    }));
    if (const PhysicsWorld* physics = host.system<PhysicsWorld>()) {
        stats.bodies = physics->bodyCount();
        stats.awakeBodies = physics->awakeBodyCount();
    }
    stats.textures = Texture::LiveCount();
    stats.textureBytes = Texture::LiveBytes();
    stats.rssKiB = platform::ResidentKiB();
    return stats;
}

}  // namespace engine

#include "scene/SceneParts.h"

namespace scene {

void RegisterSounds(engine::Host& /*host*/) {}

}  // namespace scene

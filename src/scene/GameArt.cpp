#include "scene/SceneParts.h"

namespace scene {

void RegisterArt(engine::Host& /*host*/) {}

}  // namespace scene

#include "scene/SceneParts.h"

namespace scene {

void BuildAppManager(engine::Host& /*host*/) {}

}  // namespace scene

#include "scene/SceneParts.h"

namespace scene {

void BuildHomeScreen(engine::Host& /*host*/, GameScene& /*game*/, HomeShopScene& /*home*/) {}

}  // namespace scene

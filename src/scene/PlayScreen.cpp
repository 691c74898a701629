#include "scene/SceneParts.h"

namespace scene {

PlayScreenParts BuildPlayScreen(engine::Host& /*host*/, GameScene& /*game*/) {
    return {};
}

}  // namespace scene

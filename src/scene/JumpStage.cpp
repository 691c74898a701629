#include "scene/SceneParts.h"

namespace scene {

void BuildJumpStage(engine::Host& /*host*/, GameScene& /*game*/,
                    const PlayScreenParts& /*screen*/) {}

}  // namespace scene

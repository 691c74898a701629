#pragma once

#include "engine/render/VectorSprite.h"

namespace scene {

// The program's icon: the first agent on a sky-blue rounded square, `pixels` texture pixels a
// side. The desktop icon files are rasterised from it at build time.
engine::VectorSprite AppIcon(int pixels);

}  // namespace scene

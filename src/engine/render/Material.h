#pragma once

#include "engine/Math.h"

#include <memory>

namespace engine {

class Texture;

// How a renderer's surface looks: a base colour, an optional main texture, and whether the
// scene's directional light shades and tints it (lit) or it shows its colours as they are.
// Renderers share a material until one asks for its own copy (Renderer::material()).
struct Material {
    Color color{1.f};
    std::shared_ptr<Texture> mainTexture;
    bool lit = true;
};

}  // namespace engine

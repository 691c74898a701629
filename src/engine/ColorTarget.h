#pragma once

#include "engine/Math.h"

namespace engine {

// Anything on an object that has a tintable colour (sprite renderers, UI images, texts).
// Implemented next to Behaviour through multiple inheritance; colour and alpha tweens find
// every such component on their target and drive them together.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

}  // namespace engine

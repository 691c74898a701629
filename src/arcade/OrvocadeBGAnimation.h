#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

class RawImage;

// Scrolls the arcade's backdrop texture, wrapping round.
class OrvocadeBGAnimation : public engine::Cloneable<OrvocadeBGAnimation> {
public:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Texture widths (and heights) per second.
    engine::Vec2 m_scrollingSpeed{0.f};
    RawImage* m_ImageComponent = nullptr;
};

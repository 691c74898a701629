#pragma once

#include "engine/Math.h"
#include "engine/render/Material.h"

#include <memory>

// One look of a pole's pipes: the pipes' material and the colour the score markers take
// between scores.
struct PipeTexture {
    std::shared_ptr<const engine::Material> m_TexMaterial;
    engine::Color m_PipeColor{1.f};

    const std::shared_ptr<const engine::Material>& TexMaterial() const { return m_TexMaterial; }
    const engine::Color& PipeColor() const { return m_PipeColor; }
};

#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// A directional light tints every lit renderer with its colour and shades them from its
// direction (the transform's +z). A spot light adds a soft glow of its colour, `range` world
// units in radius, at its position.
class Light : public Cloneable<Light, Renderer>, public ColorTarget {
public:
    enum class Type { Directional, Spot };

    Type type = Type::Directional;
    float intensity = 1.f;
    float range = 10.f;

    Light();

    Color color() const override { return m_color; }
    void SetColor(const Color& c) override { m_color = c; }
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;

private:
    Color m_color{1.f};
};

}  // namespace engine

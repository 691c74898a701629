#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// A cuboid (pipes, buildings, blocks) of `size` world units before the object's scale,
// centred on `center` in the object's space. Its colour and optional texture come from its
// material; a lit material shades each face by the light's direction, so the box reads as
// solid under a tilted or perspective camera. Faces turned away from the camera are skipped.
class BoxRenderer : public Cloneable<BoxRenderer, Renderer>, public ColorTarget {
public:
    Vec3 size{1.f};
    Vec3 center{0.f};

    // The material's colour.
    Color color() const override;
    void SetColor(const Color& c) override;

    void Draw(WorldBatch& batch, const FrameLighting& lighting) override;
};

}  // namespace engine

#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class WorldBatch;
struct FrameLighting;

// Base of everything that draws in the world. While active and enabled it is registered with
// the host's RenderSystem, which asks it for its triangles every drawn frame. Subclasses that
// override OnEnable / OnDisable call these first.
class Renderer : public Behaviour {
public:
    Renderer();
    Renderer(const Renderer& other);

    // Lower orders draw first (below); within one order, far before near.
    int sortingOrder = 0;

    // The material shared with other renderers (template copies share their original's).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use, so changing it
    // changes no other renderer.
    Material& material();

    void OnEnable() override;
    void OnDisable() override;

    virtual void Draw(WorldBatch& batch, const FrameLighting& lighting) = 0;

protected:
    // The colour a surface of `base` colour and world `normal` shows under the material.
    Color Shaded(const Color& base, const FrameLighting& lighting, const Vec3& normal) const;

private:
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = true;
};

}  // namespace engine

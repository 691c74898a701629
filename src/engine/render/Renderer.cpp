/*
 * Lets drawable components share a material until one asks for its own, and ties their enabled
 * time to registration with the host's RenderSystem. m_ownsMaterial tells material() whether the
 * current one can be returned as it is or must be copied first.
 */
#include "engine/render/Renderer.h"

#include "engine/Host.h"
#include "engine/render/FrameLighting.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer() : m_material(std::make_shared<Material>()) {}

// A copy shares the original's material until it asks for its own.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingOrder(other.sortingOrder),
      m_material(other.m_material),
      m_ownsMaterial(false) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null becomes a fresh default material, because material() and Shaded dereference m_material
    // without a test.
    m_material = material ? std::move(material) : std::make_shared<Material>();
    m_ownsMaterial = false;
}

Material& Renderer::material() {
    if (!m_ownsMaterial) {
        m_material = std::make_shared<Material>(*m_material);
        m_ownsMaterial = true;
    }
    return *m_material;
}

void Renderer::OnEnable() {
    RenderSystem::Of(host()).Register(*this);
}

void Renderer::OnDisable() {
    if (auto* system = host().system<RenderSystem>()) {
        system->Unregister(*this);
    }
}

Color Renderer::Shaded(const Color& base, const FrameLighting& lighting, const Vec3& normal) const {
    const Color surface = base * m_material->color;
    // An unlit material shows the tinted colour as it is and ignores the normal.
    return m_material->lit ? lighting.Lit(surface, normal) : surface;
}

}  // namespace engine

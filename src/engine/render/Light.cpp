/*
 * Draws a spot light as an additive glow quad facing the camera, and registers each light with the
 * RenderSystem while it is enabled. Other light types add nothing to the batch here. All spot
 * lights share one glow texture, built at the first draw.
 */
#include "engine/render/Light.h"

#include "engine/Host.h"
#include "engine/Transform.h"
#include "engine/render/Billboard.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// White with alpha falling off smoothly from the centre, added onto what is below.
Texture* GlowTexture() {
    // Built once; a failed attempt is kept as null and not repeated.
    static const std::shared_ptr<Texture> glow = [] {
        constexpr int kSize = 64;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            return std::shared_ptr<Texture>();
        }
        for (int y = 0; y < kSize; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres are mapped to -1..1 across the picture.
                const Vec2 d = (Vec2(x, y) + 0.5f) / (kSize * 0.5f) - 1.f;
                // Corners lie more than 1 from the centre and clamp to 0. Halfway out, falloff 0.5
                // squares to 0.25, giving alpha 63.
                const float falloff = std::clamp(1.f - glm::length(d), 0.f, 1.f);
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = static_cast<uint8_t>(falloff * falloff * 255.f);
            }
        }
        auto texture = Texture::FromSurface(s);
        if (texture) {
            texture->SetBlend(Texture::Blend::Additive);
        }
        return texture;
    }();
    return glow.get();
}

}  // namespace

Light::Light() {
    material().lit = false;
}

Vec3 Light::direction() const {
    return transform().rotation() * Vec3(0.f, 0.f, 1.f);
}

void Light::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Of(host()).Register(*this);
}

void Light::OnDisable() {
    Renderer::OnDisable();
    // The system may already be gone here, so it is looked up and tested for null.
    if (auto* system = host().system<RenderSystem>()) {
        system->Unregister(*this);
    }
}

void Light::Draw(WorldBatch& batch, const FrameLighting& /*lighting*/) {
    if (type != Type::Spot || intensity <= 0.f) {
        return;
    }
    // Intensity scales the colour but not alpha: 0.5 at intensity 2 becomes 1.
    const Color glow(Vec3(m_color) * intensity, m_color.a);
    batch.AddQuad(Billboard(batch.camera(), transform().position(), range, glow), GlowTexture(),
                  sortingOrder);
}

}  // namespace engine

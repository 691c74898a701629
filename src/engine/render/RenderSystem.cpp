/*
 * Draws a frame from registered cameras, lights and renderers into either a window's borrowed
 * renderer or a software target made on demand. Each route to a picture ends in DrawFrame, which
 * clears the output, paints the main camera's background, collects the world's triangles, runs the
 * overlays and then submits the target's queue. m_viewport holds the output size that the targets
 * and the canvas clip follow. m_inFrame stops a frame from starting inside another, and
 * m_drawingOverlays holds back changes to the overlay list while it is being walked.
 */
#include "engine/render/RenderSystem.h"

#include "engine/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/FrameLighting.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Compares addresses, so registering the same object twice keeps one entry at its first position.
// New items go to the end, and that order decides the fallback camera and which light gives the
// direction.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

// Keeps the order of the remaining items and does nothing when the item is absent.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// The camera's background: an opaque rectangle over the canvas.
void FillCanvas(GeometryQueue& queue, const GeometryQueue::Clip& canvas, const Color& color) {
    // Alpha is forced to 1, so a camera colour with a lower alpha still covers the canvas fully.
    const uint32_t packed = PackColorBytes(Color(Vec3(color), 1.f));
    const auto corner = [&](int x, int y) {
        return GeometryQueue::Vertex{Vec2(static_cast<float>(x), static_cast<float>(y)), packed};
    };
    const std::array<GeometryQueue::Vertex, 4> quad{
        corner(canvas.x, canvas.y), corner(canvas.x + canvas.w, canvas.y),
        corner(canvas.x + canvas.w, canvas.y + canvas.h), corner(canvas.x, canvas.y + canvas.h)};
    // Two triangles that share the diagonal from corner 0 (top left) to corner 2 (bottom right).
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    queue.Add(nullptr, quad, kQuad);
}

GeometryQueue::Clip CanvasPixels(const Viewport& viewport) {
    const Vec2 size = viewport.pixelSize();
    return {static_cast<int>(std::lround(viewport.offset.x)),
            static_cast<int>(std::lround(viewport.offset.y)), static_cast<int>(std::lround(size.x)),
            static_cast<int>(std::lround(size.y))};
}

}  // namespace

RenderSystem::RenderSystem(Host& host)
    : m_host(host),
      m_viewport(Viewport::Fit(static_cast<int>(Viewport::kCanvasWidth),
                               static_cast<int>(Viewport::kCanvasHeight))),
      m_batch(std::make_unique<WorldBatch>()) {
    // The callback captures this, so the destructor has to clear it before the object goes away.
    m_host.platform().SetScreenCapturer(
        [this](const std::filesystem::path& file) { return bool(Screenshot(file)); });
}

RenderSystem::~RenderSystem() {
    m_host.platform().SetScreenCapturer({});
}

RenderSystem& RenderSystem::Of(Host& host) {
    if (auto* system = host.system<RenderSystem>()) {
        return *system;
    }
    return host.AddSystem(std::make_unique<RenderSystem>(host));
}

void RenderSystem::UseWindowRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) {
    // The same renderer keeps its target, so textures already on it are not uploaded again.
    if (!m_window || m_window->renderer() != renderer) {
        m_window = renderer ? RenderTarget::Borrowed(renderer, pixelWidth, pixelHeight) : nullptr;
    }
    // Runs after the target is chosen, so a kept window target also receives the new size.
    SetOutputSize(pixelWidth, pixelHeight);
}

// Only a borrowed target is resized here; a software target of the old size stays until
// SoftwareTarget next compares sizes and replaces it.
void RenderSystem::SetOutputSize(int width, int height) {
    m_viewport = Viewport::Fit(width, height);
    if (m_window) {
        m_window->SetBorrowedSize(m_viewport.pixelWidth, m_viewport.pixelHeight);
    }
}

// Replacing the target gives it a new serial, so copies of textures uploaded to the old one no
// longer count as alive. After a failed creation the pointer is null, and the next call tries
// again.
RenderTarget* RenderSystem::SoftwareTarget() {
    if (!m_software || m_software->width() != m_viewport.pixelWidth ||
        m_software->height() != m_viewport.pixelHeight) {
        m_software = RenderTarget::Software(m_viewport.pixelWidth, m_viewport.pixelHeight);
    }
    return m_software.get();
}

RenderTarget* RenderSystem::RenderFrame() {
    RenderTarget* target = m_window ? m_window.get() : SoftwareTarget();
    if (target) {
        DrawFrame(*target);
    }
    return target;
}

PictureWrite RenderSystem::Screenshot(const std::filesystem::path& png) {
    // The software target is used even when a window exists, because SavePng refuses a borrowed
    // one. m_inFrame is tested first: SoftwareTarget could otherwise destroy the very target being
    // drawn if the output size had changed.
    RenderTarget* target = m_inFrame ? nullptr : SoftwareTarget();
    if (!target) {
        spdlog::error("render: no frame for the picture {}", png.string());
        return {"no frame to draw"};
    }
    DrawFrame(*target);
    return target->SavePng(png);
}

int RenderSystem::AddOverlay(OverlayDrawer drawer, int order) {
    const int id = m_nextOverlayId++;
    Overlay overlay{id, order, std::move(drawer)};
    // Inserting now could move or reallocate the list while one of its drawers is running, so the
    // overlay waits. Its id is valid at once, and RemoveOverlay searches the waiting list too.
    if (m_drawingOverlays) {
        m_addedOverlays.push_back(std::move(overlay));
    } else {
        InsertOverlay(std::move(overlay));
    }
    return id;
}

void RenderSystem::InsertOverlay(Overlay overlay) {
    // upper_bound lands after equal orders: with orders 0, 0, 5, a new 0 goes to index 2, behind
    // the older ties.
    const auto at = std::upper_bound(m_overlays.begin(), m_overlays.end(), overlay.order,
                                     [](int order, const Overlay& o) { return order < o.order; });
    m_overlays.insert(at, std::move(overlay));
}

void RenderSystem::RemoveOverlay(int id) {
    const auto matches = [id](const Overlay& o) { return o.id == id; };
    std::erase_if(m_addedOverlays, matches);
    if (!m_drawingOverlays) {
        std::erase_if(m_overlays, matches);
        return;
    }
    // Drawing walks the list: empty the slot now, drop it afterwards.
    for (Overlay& o : m_overlays) {
        if (o.id == id) {
            o.drawer = nullptr;
        }
    }
}

Camera* RenderSystem::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : m_cameras) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->main) {
            return camera;
        }
        // Remembers the first active camera but keeps looking, since a later one may be flagged
        // main.
        first = first ? first : camera;
    }
    return first;
}

std::optional<Vec2> RenderSystem::WorldToCanvas(const Vec3& world) const {
    const Camera* camera = mainCamera();
    return camera ? camera->WorldToCanvasPoint(world) : std::nullopt;
}

void RenderSystem::OnRender(Host& /*host*/) {
    // Headless frames are only drawn when a picture is asked for.
    if (m_window) {
        DrawFrame(*m_window);
    }
}

void RenderSystem::DrawFrame(RenderTarget& target) {
    if (m_inFrame) {
        // A picture asked for while the frame is being drawn (from an overlay).
        spdlog::warn("render: a frame was asked for while one is being drawn; skipped");
        return;
    }
    m_inFrame = true;
    SDL_Renderer* r = target.renderer();
    Camera* camera = mainCamera();
    // Clamping keeps each channel in 0 to 1, so the byte conversion below cannot leave 0 to 255;
    // 0.5 becomes 127.5 and rounds to 128. Without a camera the clear is black and only overlays
    // are drawn.
    const Color background =
        camera ? glm::clamp(camera->backgroundColor, Color(0.f), Color(1.f)) : Color(0.f);
    // The bars beside a canvas of another shape than the screen take the sky's colour, so a
    // tall phone shows no black edges.
    const auto byte = [](float channel) {
        return static_cast<Uint8>(std::lround(channel * 255.f));
    };
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(r);
    // Untextured triangles blend as the renderer's draw mode says.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const GeometryQueue::Clip canvas = CanvasPixels(m_viewport);
    GeometryQueue& queue = target.queue();
    queue.SetSkipHidden(m_skipHidden);
    queue.Begin(target, canvas);
    if (camera) {
        FillCanvas(queue, canvas, background);
        // World triangles stay off the side bars; the clip is lifted again before the overlays are
        // drawn.
        queue.SetClip(canvas);
        DrawWorld(target, *camera);
        queue.SetClip(std::nullopt);
    }
    DrawOverlays(target);
    queue.Submit();
    // SDL batches its draw commands, so they must be flushed before Screenshot reads the surface's
    // pixels.
    SDL_RenderFlush(r);
    ++m_framesDrawn;
    m_inFrame = false;
}

// Sums the active directional lights, while the direction comes from the first one alone. Two
// lights of 0.8 and 0.5 in a channel give 1.3, clamped to 1. Later lights add 0 alpha, so it stays
// at the first light's 1. With no such light, FrameLighting's defaults remain, with the tint
// clamped.
FrameLighting RenderSystem::Lighting() const {
    FrameLighting lighting;
    bool first = true;
    for (const Light* light : m_lights) {
        if (light->type != Light::Type::Directional || !light->isActiveAndEnabled()) {
            continue;
        }
        const Color c = light->color() * light->intensity;
        if (first) {
            lighting.tint = Color(Vec3(c), 1.f);
            lighting.direction = glm::normalize(light->direction());
            first = false;
        } else {
            lighting.tint += Color(Vec3(c), 0.f);
        }
    }
    lighting.tint = glm::clamp(lighting.tint, Color(0.f), Color(1.f));
    return lighting;
}

void RenderSystem::DrawWorld(RenderTarget& target, Camera& camera) {
    const FrameLighting lighting = Lighting();
    m_batch->Begin(camera.Frame(m_viewport));
    // Draw must not register or unregister renderers, because that would change the vector under
    // this loop.
    for (Renderer* renderer : m_renderers) {
        if (renderer->isActiveAndEnabled()) {
            renderer->Draw(*m_batch, lighting);
        }
    }
    m_batch->Submit(target);
}

void RenderSystem::DrawOverlays(RenderTarget& target) {
    if (m_overlays.empty()) {
        return;
    }
    m_draw.Begin(target, m_viewport);
    m_drawingOverlays = true;
    for (size_t i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays[i].drawer) {
            m_overlays[i].drawer(m_draw);
        }
    }
    m_drawingOverlays = false;
    m_draw.End();
    // Drops the slots RemoveOverlay emptied during the loop. The waiting overlays then join in the
    // order they were added, so ties hold, and they first draw in the next frame.
    std::erase_if(m_overlays, [](const Overlay& o) { return !o.drawer; });
    for (Overlay& added : m_addedOverlays) {
        InsertOverlay(std::move(added));
    }
    m_addedOverlays.clear();
}

void RenderSystem::Register(Renderer& renderer) {
    AddOnce(m_renderers, renderer);
}
void RenderSystem::Unregister(Renderer& renderer) {
    RemoveFrom(m_renderers, renderer);
}
void RenderSystem::Register(Camera& camera) {
    AddOnce(m_cameras, camera);
}
void RenderSystem::Unregister(Camera& camera) {
    RemoveFrom(m_cameras, camera);
}
void RenderSystem::Register(Light& light) {
    AddOnce(m_lights, light);
}
void RenderSystem::Unregister(Light& light) {
    RemoveFrom(m_lights, light);
}

}  // namespace engine

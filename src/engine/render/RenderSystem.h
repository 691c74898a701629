#pragma once

#include "engine/HostSystem.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PictureWrite.h"
#include "engine/render/Viewport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Camera;
class Light;
class Renderer;
class RenderTarget;
class WorldBatch;
struct FrameLighting;

// Draws the frame: the main camera's background, every renderer of active objects through
// that camera (depth-sorted triangles), then the overlays (the UI canvas) in canvas space.
// Headless runs keep a 720 x 1280 software target and skip drawing unless a screenshot is
// asked; a window hands in its renderer and presents after OnRender.
class RenderSystem : public HostSystem {
public:
    using OverlayDrawer = std::function<void(DrawContext&)>;

    explicit RenderSystem(Host& host);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem() override;

    // The host's render system, added on first use.
    static RenderSystem& Of(Host& host);

    // Frames go to the window's renderer from now on (null goes back to the software target).
    // The caller keeps the renderer alive while it is in use and presents it after the frame.
    void UseWindowRenderer(SDL_Renderer* renderer, int pixelWidth, int pixelHeight);
    // The output changed size (window resized, or another headless frame size).
    void SetOutputSize(int width, int height);
    const Viewport& viewport() const { return m_viewport; }

    // Renders the current frame fully on a software surface of the output size and writes it
    // as a PNG. Works headless.
    PictureWrite Screenshot(const std::filesystem::path& png);
    // Draws the current frame on the window, or headless on the software target, and returns
    // that target (null when none could be made).
    RenderTarget* RenderFrame();

    // Drawers run after the world, lowest order first (ties: order of adding). The id removes
    // one again.
    int AddOverlay(OverlayDrawer drawer, int order = 0);
    void RemoveOverlay(int id);

    // The active camera flagged main, else the active camera that was enabled first.
    Camera* mainCamera() const;
    // Where a world point appears on the canvas through the main camera; nothing when there is
    // no camera or the point is behind it.
    std::optional<Vec2> WorldToCanvas(const Vec3& world) const;
    // Off, frames draw every triangle they are given, also what later ones hide (pictures to
    // compare with); on by default.
    void SetSkipHidden(bool skip) { m_skipHidden = skip; }

    // Frames actually drawn (headless runs skip them unless asked).
    int framesDrawn() const { return m_framesDrawn; }

    void OnRender(Host& host) override;

    // Called by renderers, cameras and lights as they are enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);

private:
    struct Overlay {
        int id = 0;
        int order = 0;
        OverlayDrawer drawer;
    };

    RenderTarget* SoftwareTarget();
    void DrawFrame(RenderTarget& target);
    void DrawWorld(RenderTarget& target, Camera& camera);
    void DrawOverlays(RenderTarget& target);
    FrameLighting Lighting() const;
    void InsertOverlay(Overlay overlay);

    Host& m_host;
    Viewport m_viewport;
    std::unique_ptr<RenderTarget> m_software;
    std::unique_ptr<RenderTarget> m_window;
    std::unique_ptr<WorldBatch> m_batch;
    DrawContext m_draw;
    std::vector<Renderer*> m_renderers;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<Overlay> m_overlays;
    // Overlays added while the overlays draw join afterwards.
    std::vector<Overlay> m_addedOverlays;
    bool m_drawingOverlays = false;
    bool m_inFrame = false;
    bool m_skipHidden = true;
    int m_nextOverlayId = 1;
    int m_framesDrawn = 0;
};

}  // namespace engine

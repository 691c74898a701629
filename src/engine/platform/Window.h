#pragma once

#include "engine/Math.h"
#include "engine/platform/Display.h"
#include "engine/platform/RendererChoice.h"
#include "engine/render/Viewport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {
class Host;
}

namespace engine::platform {

struct WindowSettings {
    int width = 450;
    int height = 800;
    bool fullscreen = false;
    std::string title = "Tumbleroost";
    RendererSetting renderer = {};
};

// The desktop window: a resizable portrait window with a renderer (chosen as RendererSetting
// says; vsync where it has it) that the host's render system draws into. Its events reach the host
// as a phone's would: mouse and touch as one pointer in canvas points (letterboxed like the
// picture), keys by lower-case name with Escape as the back key, typed text while the game asks
// for text input, minimising as going to the background, closing as quitting. It carries out the
// host display's full-screen changes.
class Window {
public:
    // Null when no window can be made (the reason is logged).
    static std::unique_ptr<Window> Open(Host& host, const WindowSettings& settings);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Hands every pending event to the host.
    void PumpEvents();
    // Shows the frame the host has drawn.
    void Present();

    SDL_Renderer* renderer() const { return m_renderer; }
    const Viewport& viewport() const { return m_viewport; }
    // A point of the window (in window coordinates) on the canvas.
    Vec2 WindowToCanvas(float x, float y) const;
    // A touch point (0..1 across the window) on the canvas.
    Vec2 FingerToCanvas(float x, float y) const;

private:
    Window(Host& host, std::unique_ptr<Display> display, SDL_Window* window,
           SDL_Renderer* renderer);

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void PointerDown(Vec2 canvas);
    void PointerMove(Vec2 canvas);
    void PointerUp(Vec2 canvas);
    void FlushMove();
    void RefreshOutputSize();

    Host& m_host;
    // Video stays up for as long as the window is open.
    std::unique_ptr<Display> m_display;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    Viewport m_viewport;
    // Output pixels per window coordinate (above 1 on high-density screens).
    Vec2 m_pixelsPerPoint{1.f};
    bool m_mouseHeld = false;
    // The finger that owns the pointer; others are ignored until it lifts.
    std::optional<int64_t> m_finger;
    // Moves between two presses are merged into the last one.
    std::optional<Vec2> m_pendingMove;
    bool m_minimised = false;
};

}  // namespace engine::platform

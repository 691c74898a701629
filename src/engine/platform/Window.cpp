#include "engine/platform/Window.h"

#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::platform {

namespace {

using PointerType = Input::PointerEvent::Type;

// Key names as the game asks for them: lower case, the phone's back key as Escape.
std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) {
        return "escape";
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name;
}

// SDL falls back to drawing into memory when no display answers; a window nobody can see is
// no window, unless such a driver was asked for by name.
bool ShowsNothing(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string name = driver ? driver : "";
    return (name == "offscreen" || name == "dummy") && !(asked && name == asked);
}

}  // namespace

std::unique_ptr<Window> Window::Open(Host& host, const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
        ShowsNothing(SDL_GetCurrentVideoDriver())) {
        spdlog::error("Window: no display to show the game on; --headless runs without one ({})",
                      SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!window) {
        spdlog::error("Window: cannot open a window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        spdlog::warn("Window: no accelerated renderer ({}), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        spdlog::error("Window: cannot make a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(host, window, renderer));
}

Window::Window(Host& host, SDL_Window* window, SDL_Renderer* renderer)
    : m_host(host), m_window(window), m_renderer(renderer) {
    RefreshOutputSize();
    RenderSystem::Of(m_host).UseWindowRenderer(m_renderer, m_viewport.pixelWidth,
                                               m_viewport.pixelHeight);
}

Window::~Window() {
    // The render system must let go of the renderer before it is destroyed.
    if (auto* render = m_host.system<RenderSystem>()) {
        render->UseWindowRenderer(nullptr, static_cast<int>(Viewport::kCanvasWidth),
                                  static_cast<int>(Viewport::kCanvasHeight));
    }
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshOutputSize() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(m_window, &width, &height);
    m_viewport = Viewport::Fit(pixelWidth, pixelHeight);
    m_pixelsPerPoint = {static_cast<float>(m_viewport.pixelWidth) / std::max(width, 1),
                        static_cast<float>(m_viewport.pixelHeight) / std::max(height, 1)};
}

Vec2 Window::WindowToCanvas(float x, float y) const {
    return m_viewport.PixelToCanvas(Vec2(x, y) * m_pixelsPerPoint);
}

Vec2 Window::FingerToCanvas(float x, float y) const {
    return m_viewport.PixelToCanvas({x * static_cast<float>(m_viewport.pixelWidth),
                                     y * static_cast<float>(m_viewport.pixelHeight)});
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    FlushMove();
}

void Window::Present() {
    SDL_RenderPresent(m_renderer);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_host.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m_host.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m_host.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        // Touches also arrive as mouse events, and on phones mice as touches: each is taken
        // from its own kind only.
        case SDL_MOUSEBUTTONDOWN:
            // The right button is a key of the development build (a tap without a finger).
            if (event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_RIGHT) {
                m_host.input().QueueKeyDown("mouse_right");
                m_host.input().QueueKeyUp("mouse_right");
            }
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                m_mouseHeld = true;
                PointerDown(WindowToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                m_mouseHeld) {
                m_mouseHeld = false;
                PointerUp(WindowToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseHeld) {
                PointerMove(WindowToCanvas(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && !m_finger && !m_mouseHeld) {
                m_finger = event.tfinger.fingerId;
                PointerDown(FingerToCanvas(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (m_finger && event.tfinger.fingerId == *m_finger) {
                const Vec2 canvas = FingerToCanvas(event.tfinger.x, event.tfinger.y);
                if (event.type == SDL_FINGERUP) {
                    m_finger.reset();
                    PointerUp(canvas);
                } else {
                    PointerMove(canvas);
                }
            }
            break;
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshOutputSize();
            RenderSystem::Of(m_host).SetOutputSize(m_viewport.pixelWidth, m_viewport.pixelHeight);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_host.SetApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_host.SetApplicationFocus(false);
            break;
        // A minimised window is the desktop's version of an app in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_minimised) {
                m_minimised = true;
                m_host.SetApplicationPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_minimised) {
                m_minimised = false;
                m_host.SetApplicationPaused(false);
            }
            break;
        default:
            break;
    }
}

void Window::HandleKey(const SDL_Event& event) {
    if (event.key.repeat) {
        return;
    }
    const std::string name = KeyName(event.key.keysym.sym);
    if (name.empty()) {
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        m_host.input().QueueKeyDown(name);
    } else {
        m_host.input().QueueKeyUp(name);
    }
}

void Window::PointerDown(Vec2 canvas) {
    FlushMove();
    m_host.input().QueuePointer(PointerType::Down, canvas);
}

void Window::PointerMove(Vec2 canvas) {
    m_pendingMove = canvas;
}

void Window::PointerUp(Vec2 canvas) {
    FlushMove();
    m_host.input().QueuePointer(PointerType::Up, canvas);
}

void Window::FlushMove() {
    if (m_pendingMove) {
        m_host.input().QueuePointer(PointerType::Move, *m_pendingMove);
        m_pendingMove.reset();
    }
}

}  // namespace engine::platform

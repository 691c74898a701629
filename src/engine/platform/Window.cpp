/*
 * Opens an SDL window with a renderer and turns SDL's events into input and lifecycle calls on the
 * host. Open makes the display, the window and the renderer in that order, and the constructor
 * then connects them to the render system and the host's display; the destructor disconnects them
 * before destroying anything. PumpEvents drains SDL's queue through Handle, with mouse and finger
 * positions converted to canvas coordinates by the viewport that RefreshOutputSize last measured.
 * Pointer moves are held back and merged, so they must be flushed before a press or release and at
 * the end of the pump.
 */
#include "engine/platform/Window.h"

#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

namespace {

using PointerType = Input::PointerEvent::Type;

// Key names as the game asks for them: lower case, the phone's back key as Escape.
std::string KeyName(SDL_Keycode key) {
    // SDL names the Escape key "Escape", so after lowering, both keys reach the game under one
    // name.
    if (key == SDLK_AC_BACK) {
        return "escape";
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return name;
}

// SDL's index of the render driver `name`; -1 when there is none.
int DriverIndex(std::string_view name) {
    // The indices are those SDL_CreateRenderer takes, so the result can be passed on as it is, -1
    // included.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
            return i;
        }
    }
    return -1;
}

// The GL_RENDERER string of a GL renderer just made (its context is current); nothing for
// other renderers.
std::optional<std::string> GlRendererName(std::string_view driver) {
    // The constant and the function type are spelled out here and the function is looked up at run
    // time, so neither a GL header nor linking to GL is needed.
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The prefix covers "opengl", "opengles" and "opengles2". Without a current context
    // glGetString has nothing to answer for.
    if (!driver.starts_with("opengl") || !SDL_GL_GetCurrentContext()) {
        return std::nullopt;
    }
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::optional<std::string>(reinterpret_cast<const char*>(name)) : std::nullopt;
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
    // Otherwise SDL may try GL for the window's picture (and load it only to find it slow).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // If the lookup gives -1, SDL takes the first driver that supports the flags, so the software
    // flag still decides.
    return SDL_CreateRenderer(window, DriverIndex(RendererSetting::kSoftware),
                              SDL_RENDERER_SOFTWARE);
}

SDL_Window* MakeWindow(const WindowSettings& settings) {
    // With high DPI allowed, the renderer's output can have more pixels than the window has
    // points; RefreshOutputSize measures both for that reason.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // A width or height of zero or less in the settings becomes 1.
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(settings.width, 1), std::max(settings.height, 1), flags);
}

// The renderer `setting` asks for on `window`. Null with `softwareGl` set when the accelerated
// one turned out to be a software GL that should give way to SDL's software renderer.
SDL_Renderer* MakeRenderer(SDL_Window* window, const RendererSetting& setting, bool& softwareGl) {
    // Cleared first, so that a null result with the flag still false means a real failure to the
    // caller.
    softwareGl = false;
    if (SkipAccelerated(setting, HasGraphicsDevice())) {
        return MakeSoftwareRenderer(window);
    }
    // -1 leaves the choice to SDL. It stays so for "auto", "accelerated" and, after a warning, a
    // name no driver has.
    int index = -1;
    if (setting.value != RendererSetting::kAuto && setting.value != RendererSetting::kAccelerated) {
        index = DriverIndex(setting.value);
        if (index < 0) {
            spdlog::warn("Window: there is no renderer '{}'; choosing one", setting.value);
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        spdlog::warn("Window: no accelerated renderer ({}), drawing in software", SDL_GetError());
        return MakeSoftwareRenderer(window);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const auto gl = GlRendererName(info.name);
    if (PreferSoftware(setting, info.name, gl)) {
        spdlog::info("Window: {} draws GL on the processor; drawing with SDL's software renderer",
                     *gl);
        // The renderer belongs to the window, so it goes first; Open then destroys the window
        // itself.
        SDL_DestroyRenderer(renderer);
        softwareGl = true;
        return nullptr;
    }
    return renderer;
}

}  // namespace

std::unique_ptr<Window> Window::Open(Host& host, const WindowSettings& settings) {
    // Held here until the constructor takes it over, so the failure paths below release it after
    // they have destroyed the window.
    auto display = Display::Open();
    if (!display) {
        return nullptr;
    }
    SDL_Window* window = MakeWindow(settings);
    bool softwareGl = false;
    SDL_Renderer* renderer = window ? MakeRenderer(window, settings.renderer, softwareGl) : nullptr;
    if (softwareGl) {
        // A window that had GL keeps its GL library (and the rasteriser's threads and memory)
        // until it closes: SDL's software renderer gets a fresh one.
        SDL_DestroyWindow(window);
        // The software renderer is made directly this time instead of through MakeRenderer, so the
        // accelerated one is not tried and turned down again.
        window = MakeWindow(settings);
        renderer = window ? MakeSoftwareRenderer(window) : nullptr;
    }
    // Catches a failure of either attempt at a window. The window is a raw pointer until the
    // Window object owns it, which is why the renderer failure below destroys it by hand.
    if (!window) {
        spdlog::error("Window: cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    if (!renderer) {
        spdlog::error("Window: cannot make a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    spdlog::info("Window: drawing with the {} renderer", info.name);
    // From here on the Window object owns the window and the renderer, and its destructor destroys
    // them.
    return std::unique_ptr<Window>(new Window(host, std::move(display), window, renderer));
}

Window::Window(Host& host, std::unique_ptr<Display> display, SDL_Window* window,
               SDL_Renderer* renderer)
    : m_host(host), m_display(std::move(display)), m_window(window), m_renderer(renderer) {
    // Has to come first: it fills m_viewport, whose pixel size the render system is given next.
    RefreshOutputSize();
    RenderSystem::Of(m_host).UseWindowRenderer(m_renderer, m_viewport.pixelWidth,
                                               m_viewport.pixelHeight);
    // The callback captures `this` and uses m_window, so it may not outlive this object; the
    // destructor detaches it. The second argument is the state the window really opened in, read
    // from its flags.
    m_host.display().Attach(
        [this](bool fullscreen) {
            // SDL returns 0 on success, which becomes true here.
            return SDL_SetWindowFullscreen(m_window,
                                           fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
        },
        (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
    // SDL starts with text input on; the game asks for it only while a text field is edited.
    SDL_StopTextInput();
}

Window::~Window() {
    // Detached before the window is destroyed, since the fullscreen callback works on it.
    m_host.display().Detach();
    // The render system must let go of the renderer before it is destroyed.
    if (auto* render = m_host.system<RenderSystem>()) {
        render->UseWindowRenderer(nullptr, static_cast<int>(Viewport::kCanvasWidth),
                                  static_cast<int>(Viewport::kCanvasHeight));
    }
    // Renderer before window. m_display is a member, so it is released after this body, when both
    // are gone.
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

// Measures the output in pixels and the window in points, and derives the scale between them. A
// viewport 1600 pixels wide on a window of 800 points gives 2, so a mouse at x 100 is at pixel
// 200. The lower bound of 1 keeps a window size of zero from dividing by zero. Must run again
// after each size change, or pointer positions are converted with the old scale.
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

// SDL reports the mouse in window points, so the position is scaled to pixels before the viewport
// maps it.
Vec2 Window::WindowToCanvas(float x, float y) const {
    return m_viewport.PixelToCanvas(Vec2(x, y) * m_pixelsPerPoint);
}

// SDL reports fingers as fractions of the window from 0 to 1, so m_pixelsPerPoint plays no part: x
// 0.25 on 1600 pixels is pixel 400.
Vec2 Window::FingerToCanvas(float x, float y) const {
    return m_viewport.PixelToCanvas({x * static_cast<float>(m_viewport.pixelWidth),
                                     y * static_cast<float>(m_viewport.pixelHeight)});
}

void Window::PumpEvents() {
    // SDL's text input follows what the game wants, and is touched only when the two differ, so it
    // is not started or stopped again on every pump.
    const bool textWanted = m_host.input().textInputActive();
    if (textWanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (textWanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    // Hands on the last merged move; otherwise it would wait for the next press, release or pump.
    FlushMove();
}

// Can wait for the display's refresh, as the accelerated renderer is made with vsync.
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
        case SDL_TEXTINPUT:
            m_host.input().QueueText(event.text.text);
            break;
        // Touches also arrive as mouse events, and on phones mice as touches: each is taken
        // from its own kind only.
        case SDL_MOUSEBUTTONDOWN:
            // The right button is a key of the development build (a tap without a finger).
            if (event.button.which != SDL_TOUCH_MOUSEID &&
                event.button.button == SDL_BUTTON_RIGHT) {
                // Both halves of the tap are queued at the press, so the release of the right
                // button queues nothing.
                m_host.input().QueueKeyDown("mouse_right");
                m_host.input().QueueKeyUp("mouse_right");
            }
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // While this is set, mouse motion counts as dragging and new fingers are ignored.
                // Motion without the button held is dropped.
                m_mouseHeld = true;
                PointerDown(WindowToCanvas(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                m_mouseHeld) {
                // Reached only after a press seen here, so a release whose press went elsewhere
                // does not queue a lone Up.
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
            // One finger is followed at a time: others that land meanwhile are ignored, and stay
            // ignored even after the first one lifts, until they touch down anew.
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
                    // Frees the place for the next finger to touch down.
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
            // The viewport is renewed first because its pixel size is what the render system gets.
            RefreshOutputSize();
            RenderSystem::Of(m_host).SetOutputSize(m_viewport.pixelWidth, m_viewport.pixelHeight);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_host.SetApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_host.SetApplicationFocus(false);
            break;
        // A minimised window (a hidden page in a browser) is the desktop's version of an app
        // in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can bring both events; the flag turns them into one pause.
            if (!m_minimised) {
                m_minimised = true;
                m_host.SetApplicationPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // These events also come when the window was never minimised, for example when it is
            // maximised from its normal size; without the flag each would send a resume that no
            // pause preceded.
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
    // Held keys repeat only where typing wants it: Backspace rubs out one character after another.
    const bool rubbingOut =
        m_host.input().textInputActive() && event.key.keysym.sym == SDLK_BACKSPACE;
    if (event.key.repeat && !rubbingOut) {
        return;
    }
    const std::string name = KeyName(event.key.keysym.sym);
    // SDL gives an empty name for keys it does not know, and those are dropped.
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
    // A move made before the press must also be queued before it, or it would look like a drag.
    FlushMove();
    m_host.input().QueuePointer(PointerType::Down, canvas);
}

void Window::PointerMove(Vec2 canvas) {
    // Overwrites the move still waiting: of moves to x 10, 20 and 30 in a row, only 30 is queued.
    m_pendingMove = canvas;
}

void Window::PointerUp(Vec2 canvas) {
    // Lets the input see where the drag ended before the release arrives.
    FlushMove();
    m_host.input().QueuePointer(PointerType::Up, canvas);
}

void Window::FlushMove() {
    if (m_pendingMove) {
        m_host.input().QueuePointer(PointerType::Move, *m_pendingMove);
        // Cleared so that the same move is not queued twice; with nothing pending a flush does
        // nothing.
        m_pendingMove.reset();
    }
}

}  // namespace engine::platform

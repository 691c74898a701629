/*
 * Drives a platform window with SDL events and checks what reaches the host: pointer positions,
 * keys, text, full screen, pause and quit. The Push helpers put events into SDL's queue,
 * PumpEvents hands them to the host, and the host's Step makes them the input of that frame. Frame
 * does both in that order and returns the pointer events it saw. Pause and quit are already
 * visible after PumpEvents, so that test takes no step.
 */
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Type = engine::Input::PointerEvent::Type;

// A real window on SDL's off-screen video driver, fed with synthetic events.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the window is opened, because SDL chooses its video driver when video
        // starts.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Wider than the canvas shape: the picture is centred between side bars.
        window = engine::platform::Window::Open(host, {900, 800, false});
        ASSERT_NE(window, nullptr);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on error. A failed ASSERT leaves only this function, so the test itself runs on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The values follow SDL2's field order. SDL_Event is a union, so assigning this member
            // overwrites the type set above, and it is given again.
            e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
        } else {
            e.button = {type, 0, 0, which, SDL_BUTTON_LEFT, 0, 1, 0, x, y};
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }

    struct Seen {
        Type type;
        Vec2 position;
    };
    // Pumps before stepping, so that events pushed since the last call belong to this frame. The
    // result is a copy and stays valid after the next Frame.
    std::vector<Seen> Frame() {
        window->PumpEvents();
        host.Step();
        std::vector<Seen> seen;
        for (const auto& e : host.input().pointerEvents()) {
            seen.push_back({e.type, e.position});
        }
        return seen;
    }

    engine::Host host;
    // Declared after host, so it is destroyed first, while the host it was opened with still
    // exists.
    std::unique_ptr<engine::platform::Window> window;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(WindowTest, PointerMapsThroughTheLetterbox) {
    // Scale 800 / 1280 = 0.625; the 450 pixel wide picture starts 225 pixels in.
    ExpectNear(window->WindowToCanvas(225.f, 0.f), {0.f, 0.f});
    ExpectNear(window->WindowToCanvas(450.f, 400.f), {360.f, 640.f});
    ExpectNear(window->WindowToCanvas(675.f, 800.f), {720.f, 1280.f});
    // Half of 900 is pixel 450 and a quarter of 800 is pixel 200, which gives (450 - 225) / 0.625
    // = 360 and 200 / 0.625 = 320. The fractions are of the whole window, side bars included.
    ExpectNear(window->FingerToCanvas(0.5f, 0.25f), {360.f, 320.f});
}

TEST_F(WindowTest, MouseAndTouchAreOnePointer) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 450, 400);
    // The two moves, to 460 and then 475, become one at the last place: (475 - 225) / 0.625 = 400.
    PushMouse(SDL_MOUSEMOTION, 460, 400);
    PushMouse(SDL_MOUSEMOTION, 475, 400);
    // A touch seen again as a mouse is taken once, from the touch.
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    const std::vector<Seen> pressed = Frame();
    ASSERT_EQ(pressed.size(), 2u) << "moves between presses are merged";
    EXPECT_EQ(pressed[0].type, Type::Down);
    ExpectNear(pressed[0].position, {360.f, 640.f});
    EXPECT_EQ(pressed[1].type, Type::Move);
    ExpectNear(pressed[1].position, {400.f, 640.f});

    // The mouse button is still down from the previous frame, so this finger is turned away and
    // only the mouse release gets through.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    PushMouse(SDL_MOUSEBUTTONUP, 450, 400);
    const std::vector<Seen> released = Frame();
    ASSERT_EQ(released.size(), 1u) << "a finger cannot press while the mouse holds the pointer";
    EXPECT_EQ(released[0].type, Type::Up);

    // The pointer is free again, so finger 7 takes it. Finger 8 comes and goes in between, and
    // neither its press nor its release may end finger 7's gesture.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    const std::vector<Seen> touched = Frame();
    ASSERT_EQ(touched.size(), 2u) << "a second finger is ignored";
    EXPECT_EQ(touched[0].type, Type::Down);
    ExpectNear(touched[0].position, {360.f, 640.f});
    EXPECT_EQ(touched[1].type, Type::Up);
    ExpectNear(touched[1].position, {360.f, 960.f});
}

TEST_F(WindowTest, KeysGoByLowerCaseNameWithBackAsEscape) {
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_s);
    Frame();
    EXPECT_TRUE(host.input().GetKeyDown("escape"));
    EXPECT_TRUE(host.input().GetKeyDown("s"));
    // Escape is released first, so that the back key makes a fresh press under the same name. The
    // "s" key is never released and has to read as held in the later frame.
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    Frame();
    EXPECT_TRUE(host.input().GetKeyDown("escape"));
    EXPECT_TRUE(host.input().GetKey("s"));
}

TEST_F(WindowTest, TypedTextArrivesOnlyWhileTheGameAsksForIt) {
    // The event enters the queue even when no text was asked for, so an empty result means it was
    // dropped on its way to the input. The lambda returns a copy of the text, not a reference into
    // the input.
    const auto typed = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        Push(e);
        Frame();
        return host.input().text();
    };
    EXPECT_EQ(typed("no"), "");
    host.input().StartTextInput();
    EXPECT_EQ(typed("Zoë"), "Zoë");
    // Checked after a frame has run: the request is made on the host's input, and SDL's own text
    // input has to follow it.
    EXPECT_TRUE(SDL_IsTextInputActive());
    host.input().StopTextInput();
    EXPECT_EQ(typed("no"), "");
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// A desktop window offers full screen while it is open; a page is as large as its browser
// makes it, so its window never does.
TEST_F(WindowTest, TheHostsScreenModeCanGoFullScreenWhileTheWindowIsOpen) {
#ifdef __EMSCRIPTEN__
    constexpr bool kWindowOffersFullScreen = false;
#else
    constexpr bool kWindowOffersFullScreen = true;
#endif
    EXPECT_EQ(host.screenMode().canFullscreen(), kWindowOffersFullScreen);
    EXPECT_FALSE(host.screenMode().fullscreen());
    // Closes the window while the host lives on, so the host's screen mode has to answer without
    // it.
    window.reset();
    EXPECT_FALSE(host.screenMode().canFullscreen());
}

TEST_F(WindowTest, MinimisingPausesAndClosingQuits) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window->PumpEvents();
    EXPECT_TRUE(host.applicationPaused());
    // Restoring has to undo the pause, so both directions are checked on the same host.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->PumpEvents();
    EXPECT_FALSE(host.applicationPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window->PumpEvents();
    EXPECT_TRUE(host.quitRequested());
}

}  // namespace

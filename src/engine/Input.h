#pragma once

#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One pointer (touch or mouse) and named keys, gathered between frames and read during one.
// Pointer positions are canvas points of the 720 x 1280 reference canvas.
class Input {
public:
    struct PointerEvent {
        enum class Type { Down, Up, Move };
        Type type;
        Vec2 position;
    };

    Input();

    // Gathering, by the platform and the driver.
    void QueuePointer(PointerEvent::Type type, Vec2 canvasPosition);
    // Key names are lower case: "escape", "space", "s", "p" ...
    void QueueKeyDown(std::string_view name);
    void QueueKeyUp(std::string_view name);
    // Typed text (UTF-8), taken only while text input is on.
    void QueueText(std::string_view utf8);

    // Called by the host at the start of a frame: the queued events become this frame's.
    void BeginFrame();

    const std::vector<PointerEvent>& pointerEvents() const { return m_frameEvents; }
    bool pointerHeld() const { return m_pointerHeld; }
    bool pointerPressedThisFrame() const;
    Vec2 pointerPosition() const { return m_pointerPosition; }
    bool GetKeyDown(std::string_view name) const;
    // Takes this frame's press of a key for the caller: true when there was one, and from then
    // on GetKeyDown reports none. What stands in front (an advert, a screen over the game)
    // takes the back key before the game behind it sees it.
    bool ConsumeKeyDown(std::string_view name);
    bool GetKey(std::string_view name) const;

    // Text input: while it is on, the platform delivers typed characters (and shows a phone's
    // keyboard); text() is what was typed this frame.
    void StartTextInput() { m_textInput = true; }
    void StopTextInput() { m_textInput = false; }
    bool textInputActive() const { return m_textInput; }
    const std::string& text() const { return m_frameText; }

private:
    struct KeyEvent {
        std::string name;
        bool down;
    };
    std::vector<PointerEvent> m_queuedPointer;
    std::vector<PointerEvent> m_frameEvents;
    std::vector<KeyEvent> m_queuedKeys;
    std::vector<std::string> m_keysDownThisFrame;
    std::vector<std::string> m_keysHeld;
    std::string m_queuedText;
    std::string m_frameText;
    bool m_textInput = false;
    Vec2 m_pointerPosition{360.f, 640.f};
    bool m_pointerHeld = false;
};

}  // namespace engine

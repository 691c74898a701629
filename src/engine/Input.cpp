#include "engine/Input.h"

#include <algorithm>

namespace engine {

Input::Input() {
    m_queuedPointer.reserve(16);
    m_frameEvents.reserve(16);
    m_queuedKeys.reserve(16);
    m_keysDownThisFrame.reserve(16);
    m_keysHeld.reserve(16);
    constexpr size_t kTypedPerFrame = 64;
    m_queuedText.reserve(kTypedPerFrame);
    m_frameText.reserve(kTypedPerFrame);
}

void Input::QueuePointer(PointerEvent::Type type, Vec2 canvasPosition) {
    m_queuedPointer.push_back({type, canvasPosition});
}

void Input::QueueKeyDown(std::string_view name) {
    m_queuedKeys.push_back({std::string(name), true});
}

void Input::QueueKeyUp(std::string_view name) {
    m_queuedKeys.push_back({std::string(name), false});
}

void Input::QueueText(std::string_view utf8) {
    if (m_textInput) {
        m_queuedText.append(utf8);
    }
}

void Input::BeginFrame() {
    m_frameText.swap(m_queuedText);
    m_queuedText.clear();
    m_frameEvents.swap(m_queuedPointer);
    m_queuedPointer.clear();
    for (const PointerEvent& e : m_frameEvents) {
        m_pointerPosition = e.position;
        if (e.type == PointerEvent::Type::Down) {
            m_pointerHeld = true;
        } else if (e.type == PointerEvent::Type::Up) {
            m_pointerHeld = false;
        }
    }
    m_keysDownThisFrame.clear();
    for (KeyEvent& k : m_queuedKeys) {
        const auto held = std::find(m_keysHeld.begin(), m_keysHeld.end(), k.name);
        if (k.down) {
            m_keysDownThisFrame.push_back(k.name);
            if (held == m_keysHeld.end()) {
                m_keysHeld.push_back(std::move(k.name));
            }
        } else if (held != m_keysHeld.end()) {
            m_keysHeld.erase(held);
        }
    }
    m_queuedKeys.clear();
}

bool Input::pointerPressedThisFrame() const {
    return std::any_of(m_frameEvents.begin(), m_frameEvents.end(),
                       [](const PointerEvent& e) { return e.type == PointerEvent::Type::Down; });
}

bool Input::GetKeyDown(std::string_view name) const {
    return std::find(m_keysDownThisFrame.begin(), m_keysDownThisFrame.end(), name) !=
           m_keysDownThisFrame.end();
}

// Only the press is taken; GetKey still reports the key as held.
bool Input::ConsumeKeyDown(std::string_view name) {
    const auto found = std::find(m_keysDownThisFrame.begin(), m_keysDownThisFrame.end(), name);
    if (found == m_keysDownThisFrame.end()) {
        return false;
    }
    m_keysDownThisFrame.erase(found);
    return true;
}

bool Input::GetKey(std::string_view name) const {
    return std::find(m_keysHeld.begin(), m_keysHeld.end(), name) != m_keysHeld.end();
}

}  // namespace engine

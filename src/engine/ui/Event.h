#pragma once

#include "engine/Behaviour.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace engine::ui {

// Listeners of a widget event (a press, a click), called in the order they were added.
// A listener bound to a behaviour's method is part of the scene data: it is copied with the
// widget and follows that behaviour into copies of a template, so a template's buttons are
// wired to public operations once. A plain function is a run-time listener of this widget
// only; copies start without it (whoever added it adds it again to the copy).
class Event {
public:
    Event() = default;
    Event(const Event& other);
    Event& operator=(const Event& other);

    void AddListener(std::function<void()> listener);
    template <class T>
    void AddListener(T* target, void (T::*method)()) {
        m_listeners.push_back(
            {target, [method](Behaviour& b) { (static_cast<T&>(b).*method)(); }, {}});
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    // Listeners added while the event runs wait for the next invocation.
    void Invoke() const;

    void RemapReferences(const CloneMap& map);

private:
    struct Listener {
        Behaviour* target;
        std::function<void(Behaviour&)> bound;
        std::function<void()> plain;
    };
    // A deque keeps running listeners in place while others are appended.
    std::deque<Listener> m_listeners;
};

}  // namespace engine::ui

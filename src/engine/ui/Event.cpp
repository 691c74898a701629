/*
 * Copies, runs and remaps a widget's listeners, telling the two kinds apart by the target: set for
 * a bound listener, null for a plain one.
 */
#include "engine/ui/Event.h"

#include "engine/GameObject.h"

namespace engine::ui {

Event::Event(const Event& other) {
    *this = other;
}

Event& Event::operator=(const Event& other) {
    if (this != &other) {
        m_listeners.clear();
        for (const Listener& listener : other.m_listeners) {
            if (listener.target) {
                m_listeners.push_back(listener);
            }
        }
    }
    return *this;
}

void Event::AddListener(std::function<void()> listener) {
    m_listeners.push_back({nullptr, {}, std::move(listener)});
}

void Event::Invoke() const {
    // If the first of two listeners adds a third, the count stays 2 and the third is not called;
    // the size test ends the loop when the list has become shorter.
    const size_t count = m_listeners.size();
    for (size_t i = 0; i < count && i < m_listeners.size(); ++i) {
        const Listener& listener = m_listeners[i];
        if (listener.target) {
            listener.bound(*listener.target);
        } else if (listener.plain) {
            listener.plain();
        }
    }
}

void Event::RemapReferences(const CloneMap& map) {
    for (Listener& listener : m_listeners) {
        Remap(listener.target, map);
    }
}

}  // namespace engine::ui

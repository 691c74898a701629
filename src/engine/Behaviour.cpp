/*
 * Reaches the scene through the owning object, and has it refresh the behaviour's live state when
 * enabled changes.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Scene& Behaviour::scene() const {
    return m_object->scene();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    m_object->scene().RefreshLive(*this);
}

}  // namespace engine

#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Behaviour::transform() const {
    return m_object->transform();
}

Scene& Behaviour::scene() const {
    return m_object->scene();
}

Host& Behaviour::host() const {
    return m_object->scene().host();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    m_object->scene().RefreshLive(*this);
}

}  // namespace engine

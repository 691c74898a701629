/*
 * Keeps each object's effective active state in step with its own flag, its parent, and its
 * template and destroyed flags. SetActive and parent changes both end in RefreshActiveInHierarchy,
 * which tells the scene and then walks down the children. Attach wires a behaviour to its object
 * before the scene hears of it.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

#include <cassert>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool isTemplate)
    : m_scene(scene), m_name(std::move(name)), m_transform(*this), m_isTemplate(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

GameObject& GameObject::CreateChild(std::string name) {
    return m_scene.CreateObject(std::move(name), this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const Transform* child : m_transform.children()) {
        GameObject& c = child->gameObject();
        if (c.name() == name) {
            return &c;
        }
        if (GameObject* deeper = c.FindChild(name)) {
            return deeper;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    assert(!m_destroyed && "attaching to a destroyed object");
    behaviour->m_object = this;
    behaviour->m_transform = &m_transform;
    behaviour->m_host = &m_scene.host();
    behaviour->m_hooks = behaviour->frameHooks();
    // Taken before the move below, which leaves `behaviour` null. The back pointers and hooks are
    // already set, so OnAttached gets a fully wired behaviour.
    Behaviour& ref = *behaviour;
    m_behaviours.push_back(std::move(behaviour));
    m_scene.OnAttached(ref);
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.parent();
    const bool active = m_activeSelf && !m_isTemplate && !m_destroyed &&
                        (!parent || parent->gameObject().activeInHierarchy());
    // Children depend on this object only through this value, so an unchanged one ends the walk.
    if (active == m_activeInHierarchy) {
        return;
    }
    // Stored before the calls below, because children read it from their parent.
    m_activeInHierarchy = active;
    m_scene.RefreshLive(*this);
    // children may be added or removed by the hooks above: walk by index
    for (size_t i = 0; i < m_transform.children().size(); ++i) {
        m_transform.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

}  // namespace engine

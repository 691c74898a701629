#pragma once

#include "engine/Behaviour.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A node of the scene: name, tag, active flag, transform and attached behaviours. Owned by
// the Scene; create them with Scene::CreateObject or GameObject::CreateChild.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Part of a template (a resource to copy), never live itself.
    bool isTemplate() const { return m_isTemplate; }
    bool destroyed() const { return m_destroyed; }
    // Kept when another scene is loaded (roots only; children follow their root).
    bool keepOnLoad() const { return m_keepOnLoad; }
    void SetKeepOnLoad(bool keep) { m_keepOnLoad = keep; }

    GameObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& b : m_behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& b : m_behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get())) {
                out.push_back(t);
            }
        }
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_activeInHierarchy) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : m_transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return m_behaviours; }

    // The first descendant (depth first) with this exact name.
    GameObject* FindChild(std::string_view name) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Tweens;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Scene& m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform;
    std::vector<std::unique_ptr<Behaviour>> m_behaviours;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_isTemplate;
    bool m_destroyed = false;
    bool m_keepOnLoad = false;
    // The first of this object's tweens (UINT32_MAX: none), the rest linked through the
    // tween slots: tweening an object for the first time allocates nothing.
    uint32_t m_firstTween = UINT32_MAX;
};

template <class T>
void Remap(T*& pointer, const CloneMap& map) {
    if (!pointer) {
        return;
    }
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
        if (auto it = map.find(pointer); it != map.end()) {
            pointer = it->second;
        }
    } else if constexpr (std::is_same_v<std::remove_const_t<T>, Transform>) {
        if (auto it = map.find(&pointer->gameObject()); it != map.end()) {
            pointer = &it->second->transform();
        }
    } else {
        // a behaviour: the copy's behaviour at the same slot of the copied object
        const GameObject& source = pointer->gameObject();
        if (auto it = map.find(&source); it != map.end()) {
            const auto& from = source.behaviours();
            const auto& to = it->second->behaviours();
            for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
                if (from[i].get() == pointer) {
                    pointer = static_cast<T*>(to[i].get());
                    return;
                }
            }
        }
    }
}

}  // namespace engine

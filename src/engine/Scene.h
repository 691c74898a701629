#pragma once

#include "engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Host;

// Owns every scene object (live ones and templates) and walks the live ones in scene order,
// which is creation order. Objects created during a walk join at the next pass; destroyed
// ones leave at the end of the frame.
class Scene {
public:
    explicit Scene(Host& host);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Host& host() const { return m_host; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A detached hierarchy that is never live itself, only copied (see Resources).
    GameObject& CreateTemplate(std::string name);
    // Deep copy of a template or of a live object, live under `parent` (or a root).
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its children; they leave at the end of the frame.
    void Destroy(GameObject& object);

    // First live object with this exact name, active or not; logs a miss when asked to.
    GameObject* Find(std::string_view name, bool logMiss = true) const;
    // First live object with this exact name that is active in the hierarchy.
    GameObject* FindActive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : m_objects) {
            if (Visible(*object, includeInactive)) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : m_objects) {
            if (Visible(*object, includeInactive)) {
                object->GetComponents(found);
            }
        }
        return found;
    }

    // While a build is open, lifecycle calls wait; closing the last one runs them in scene
    // order. Authored scenes and fixtures are built inside one, so fields are set before
    // OnCreate sees them.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }

    // Frame passes, called by the host.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void FlushDestroys();
    void Broadcast(const std::function<void(Behaviour&)>& call);
    // Destroys everything (the application quits).
    void Clear();
    // Destroys every root not kept on load, with its children (another scene is loaded).
    void DestroyUnkept();

    size_t objectCount() const { return m_objects.size(); }
    // Changes whenever some object's parent changes.
    uint32_t hierarchyVersion() const { return m_hierarchyVersion; }
    // Changes whenever a watched transform's world pose may have changed (Transform::Watch).
    uint32_t watchedPoseChanges() const { return m_watchedPoseChanges; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    static bool Visible(const GameObject& o, bool includeInactive) {
        return !o.isTemplate() && !o.destroyed() && (includeInactive || o.activeInHierarchy());
    }
    template <class Fn>
    void ForEachLive(Fn&& fn);

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    void OnAttached(Behaviour& behaviour);
    void RefreshLive(Behaviour& behaviour);
    void RefreshLive(GameObject& object);
    void CopyInto(const GameObject& from, GameObject& to, CloneMap& map);
    void MarkDestroyed(GameObject& object);
    void RunCreate(Behaviour& behaviour);

    Host& m_host;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Behaviour*> m_awaitingStart;
    std::vector<Behaviour*> m_awaitingCreate;
    std::vector<GameObject*> m_pendingDestroy;
    int m_buildDepth = 0;
    bool m_clearing = false;
    // Live behaviours whose type has its own Update / FixedUpdate: a pass with none is skipped.
    uint32_t m_hierarchyVersion = 0;
    uint32_t m_watchedPoseChanges = 0;
    int m_liveWithUpdate = 0;
    int m_liveWithFixedUpdate = 0;
};

// Opens a build for the lifetime of the guard.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : m_scene(scene) { m_scene.BeginBuild(); }
    ~SceneBuild() { m_scene.EndBuild(); }
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

private:
    Scene& m_scene;
};

}  // namespace engine

/*
 * Drives objects and their behaviours through creation, start, update and destruction. An attached
 * behaviour goes through RunCreate, at once or when the last open build closes; RefreshLive then
 * decides whether it is live, queues it for RunStarts and keeps the counters that let update
 * passes be skipped. Destroying only marks and queues objects, and FlushDestroys later runs the
 * closing hooks and frees them. Hooks can call back into the scene, so state flags are set before
 * a hook runs and lists that hooks may grow are walked by index.
 */
#include "engine/Scene.h"

#include "engine/Host.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene(Host& host) : m_host(host) {
    constexpr size_t kExpectedObjects = 4096;
    m_objects.reserve(kExpectedObjects);
    m_awaitingStart.reserve(kExpectedObjects);
    m_awaitingCreate.reserve(kExpectedObjects);
    m_pendingDestroy.reserve(256);
}

Scene::~Scene() {
    // The flush in here still calls the host, so the host must outlive the scene.
    Clear();
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    m_objects.push_back(std::move(object));
    return ref;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    const bool isTemplate = parent && parent->isTemplate();
    GameObject& object = Adopt(std::make_unique<GameObject>(*this, std::move(name), isTemplate));
    if (parent) {
        object.transform().SetParent(&parent->transform(), false);
    } else {
        object.RefreshActiveInHierarchy();
    }
    return object;
}

GameObject& Scene::CreateTemplate(std::string name) {
    return Adopt(std::make_unique<GameObject>(*this, std::move(name), true));
}

void Scene::CopyInto(const GameObject& from, GameObject& to, CloneMap& map) {
    map[&from] = &to;
    to.SetTag(from.tag());
    Transform& t = to.transform();
    t.SetLocalPosition(from.transform().localPosition());
    t.SetLocalRotation(from.transform().localRotation());
    t.SetLocalScale(from.transform().localScale());
    for (const auto& behaviour : from.behaviours()) {
        to.Attach(behaviour->Clone());
    }
    for (const Transform* child : from.transform().children()) {
        GameObject& copy =
            Adopt(std::make_unique<GameObject>(*this, child->gameObject().name(), false));
        // Set before parenting, so the copy joins the hierarchy with its own flag already in
        // place.
        copy.m_activeSelf = child->gameObject().activeSelf();
        copy.transform().SetParent(&to.transform(), false);
        CopyInto(child->gameObject(), copy, map);
    }
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    // Holds back OnCreate of the copies until this function returns, when their fields and
    // references are complete. Inside an outer build they wait for that one to close instead.
    SceneBuild build(*this);
    GameObject& root = Adopt(std::make_unique<GameObject>(*this, original.name(), false));
    root.m_activeSelf = original.activeSelf();
    if (parent) {
        root.transform().SetParent(&parent->transform(), false);
    } else {
        root.RefreshActiveInHierarchy();
    }
    CloneMap map;
    CopyInto(original, root, map);
    // A second pass is needed because a behaviour may refer to an object that is copied after it;
    // only now does the map hold every pair of original and copy.
    for (const auto& [source, copy] : map) {
        for (const auto& behaviour : copy->behaviours()) {
            behaviour->RemapReferences(map);
        }
    }
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object.isTemplate()) {
        spdlog::error("Scene: template '{}' cannot be destroyed", object.name());
        return;
    }
    // Skipping marked objects keeps each one in the pending list only once.
    if (!object.destroyed()) {
        MarkDestroyed(object);
    }
}

void Scene::MarkDestroyed(GameObject& object) {
    object.m_destroyed = true;
    m_pendingDestroy.push_back(&object);
    for (Transform* child : object.transform().children()) {
        if (!child->gameObject().destroyed()) {
            MarkDestroyed(child->gameObject());
        }
    }
}

GameObject* Scene::Find(std::string_view name, bool logMiss) const {
    for (const auto& object : m_objects) {
        if (Visible(*object, true) && object->name() == name) {
            return object.get();
        }
    }
    if (logMiss) {
        spdlog::warn("Scene: no object named '{}'", name);
    }
    return nullptr;
}

GameObject* Scene::FindActive(std::string_view name) const {
    for (const auto& object : m_objects) {
        if (Visible(*object, false) && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : m_objects) {
        if (Visible(*object, false) && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::OnAttached(Behaviour& behaviour) {
    if (behaviour.gameObject().isTemplate()) {
        return;
    }
    if (building()) {
        m_awaitingCreate.push_back(&behaviour);
    } else {
        RunCreate(behaviour);
    }
}

void Scene::RunCreate(Behaviour& behaviour) {
    // A build opened and closed inside an OnCreate makes the nested EndBuild walk the whole
    // waiting list again from the start; the created flag keeps behaviours that already ran from
    // running twice.
    if (behaviour.m_created || behaviour.gameObject().destroyed()) {
        return;
    }
    behaviour.m_created = true;
    behaviour.OnCreate();
    RefreshLive(behaviour);
}

void Scene::EndBuild() {
    assert(m_buildDepth > 0 && "EndBuild without BeginBuild");
    // Only the outermost close goes on: with two builds open, the first call takes the depth from
    // 2 to 1 and returns.
    if (--m_buildDepth > 0) {
        return;
    }
    // OnCreate may attach more behaviours; those run at once since the build is closed.
    for (size_t i = 0; i < m_awaitingCreate.size(); ++i) {
        RunCreate(*m_awaitingCreate[i]);
    }
    m_awaitingCreate.clear();
}

void Scene::RefreshLive(GameObject& object) {
    for (size_t i = 0; i < object.m_behaviours.size(); ++i) {
        RefreshLive(*object.m_behaviours[i]);
    }
}

void Scene::RefreshLive(Behaviour& b) {
    const GameObject& object = b.gameObject();
    const bool live = b.m_created && b.m_enabled && object.activeInHierarchy() &&
                      !object.destroyed() && !m_clearing;
    if (live == b.m_live) {
        return;
    }
    b.m_live = live;
    const int change = live ? 1 : -1;
    // The counters move only on a real change of state, by +1 or -1, so they match the number of
    // live behaviours with that hook. They are updated before OnEnable or OnDisable, which may
    // change other behaviours in turn.
    m_liveWithUpdate += b.m_hooks.update ? change : 0;
    m_liveWithFixedUpdate += b.m_hooks.fixedUpdate ? change : 0;
    if (live) {
        // A behaviour switched off and on again before its start is still queued, and the flag
        // prevents a second entry.
        if (!b.m_started && !b.m_awaitingStart) {
            b.m_awaitingStart = true;
            m_awaitingStart.push_back(&b);
        }
        b.OnEnable();
    } else {
        b.OnDisable();
        m_host.OnBehaviourDisabled(b);
    }
}

template <class Fn>
void Scene::ForEachLive(Fn&& fn) {
    // The count is taken once, so objects added by a call wait for the next pass. Adding may
    // reallocate the vector, but the objects stay where they are on the heap, so the reference
    // below remains valid.
    const size_t objectCount = m_objects.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject& object = *m_objects[i];
        if (!object.activeInHierarchy() || object.destroyed()) {
            continue;
        }
        const size_t count = object.m_behaviours.size();
        for (size_t j = 0; j < count; ++j) {
            Behaviour& b = *object.m_behaviours[j];
            if (b.m_live) {
                fn(b);
            }
        }
    }
}

void Scene::RunStarts() {
    // OnStart may activate further behaviours; they start in this same pass.
    for (size_t i = 0; i < m_awaitingStart.size(); ++i) {
        Behaviour& b = *m_awaitingStart[i];
        b.m_awaitingStart = false;
        // One that was disabled while waiting drops out here without starting. Its queue flag is
        // already cleared, so RefreshLive queues it again when it next becomes live.
        if (b.m_live && !b.m_started) {
            b.m_started = true;
            b.OnStart();
        }
    }
    m_awaitingStart.clear();
}

void Scene::RunFixedUpdates() {
    // With no live behaviour of its own FixedUpdate, no call of the pass could change that.
    if (m_liveWithFixedUpdate == 0) {
        return;
    }
    ForEachLive([](Behaviour& b) {
        if (b.m_started && b.m_hooks.fixedUpdate) {
            b.FixedUpdate();
        }
    });
}

void Scene::RunUpdates() {
    if (m_liveWithUpdate == 0) {
        return;
    }
    ForEachLive([](Behaviour& b) {
        if (b.m_started && b.m_hooks.update) {
            b.Update();
        }
    });
}

void Scene::Broadcast(const std::function<void(Behaviour&)>& call) {
    // Unlike the update passes, this also reaches live behaviours that have not started yet.
    ForEachLive(call);
}

void Scene::FlushDestroys() {
    if (m_pendingDestroy.empty()) {
        return;
    }
    // OnDestroy may destroy more objects: take them in the same flush.
    for (size_t i = 0; i < m_pendingDestroy.size(); ++i) {
        GameObject& object = *m_pendingDestroy[i];
        object.m_activeInHierarchy = false;
        for (size_t j = 0; j < object.m_behaviours.size(); ++j) {
            Behaviour& b = *object.m_behaviours[j];
            // The object is marked destroyed, so this turns a live behaviour off and OnDisable
            // comes before OnDestroy. One that was never created gets no OnDestroy.
            RefreshLive(b);
            if (b.m_created) {
                b.OnDestroy();
            }
        }
        m_host.OnObjectDestroyed(object);
        // Children created or re-parented under the object after its Destroy call (or by the
        // hooks above) go with it; otherwise they would outlive their parent.
        for (Transform* child : object.transform().children()) {
            if (!child->gameObject().destroyed()) {
                MarkDestroyed(child->gameObject());
            }
        }
    }
    // Only a surviving parent needs its child list repaired; when parent and child both go, their
    // links vanish with them. This must come before the objects are freed, since it reads both
    // sides.
    for (GameObject* object : m_pendingDestroy) {
        Transform* parent = object->transform().parent();
        if (parent && !parent->gameObject().destroyed()) {
            auto& siblings = parent->m_children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &object->transform()));
        }
    }
    // The waiting lists hold plain pointers and the test reads the owning object, so they are
    // purged before the last line of this function frees it.
    std::erase_if(m_awaitingStart, [](Behaviour* b) { return b->gameObject().destroyed(); });
    std::erase_if(m_awaitingCreate, [](Behaviour* b) { return b->gameObject().destroyed(); });
    m_pendingDestroy.clear();
    std::erase_if(m_objects, [](const auto& object) { return object->destroyed(); });
}

void Scene::DestroyUnkept() {
    // Destroy only marks, so the list keeps its size during the walk. Children are skipped here
    // because they follow their root.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        if (!object.isTemplate() && !object.transform().parent() && !object.keepOnLoad()) {
            Destroy(object);
        }
    }
    FlushDestroys();
}

void Scene::Clear() {
    for (auto& object : m_objects) {
        // Each object is queued directly instead of through its parent, so the hooks run in
        // creation order. Templates are left out, as they have no lifecycle, and are freed by the
        // clear below.
        if (!object->isTemplate() && !object->destroyed()) {
            object->m_destroyed = true;
            m_pendingDestroy.push_back(object.get());
        }
    }
    FlushDestroys();
    // While this is set, RefreshLive cannot turn any behaviour on.
    m_clearing = true;
    m_objects.clear();
    m_clearing = false;
}

}  // namespace engine

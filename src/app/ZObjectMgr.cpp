/*
 * Builds named lists of inactive scene objects ahead of time and hands them out in a ring. The
 * AddNewObject overloads and Reserve all end in Register, which instantiates the copies and
 * appends them; the spawn and ChangeParent calls draw from NextCopy, which moves the name's
 * cursor. Lists and cursors are two maps kept on the same keys: CreateContainer adds a name to
 * both and DestroyAll empties both. A name must be registered before it can be handed out.
 */
#include "app/ZObjectMgr.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"

#include <spdlog/spdlog.h>

namespace {

constexpr std::string_view kPrefabFolder = "Prefabs/";
constexpr std::string_view kMissingPrefab =
    " ObjectMgr : Error Instantiating Prefab, please put your prefab to Resources/Prefabs "
    "folder, Name : ";
constexpr std::string_view kMissingPrefabObject =
    " ObjectMgr : Error Instantiating Prefab, pls fix your prefab object > Name : ";

}  // namespace

void ZObjectMgr::AddNewObject(const std::string& name, const std::string& folder,
                              unsigned int capacity, const std::string& parentName,
                              engine::GameObject* parent) {
    // A destroyed parent counts as none given, so the name decides; if that is empty too, the
    // copies get no parent.
    if (!parent || parent->destroyed()) {
        parent = FindParent(parentName);
    }
    Register(name, folder, capacity, parent, kMissingPrefab);
}

void ZObjectMgr::AddNewObject(const std::string& name, unsigned int capacity,
                              engine::GameObject* parent) {
    AddNewObject(name, "", capacity, "", parent);
}

void ZObjectMgr::AddNewObject(const std::string& name, unsigned int capacity,
                              const std::string& parentName) {
    AddNewObject(name, "", capacity, parentName, nullptr);
}

void ZObjectMgr::AddNewObject(const engine::GameObject& prefab, unsigned int capacity,
                              const std::string& parentName) {
    Register(prefab.name(), "", capacity, FindParent(parentName), kMissingPrefabObject);
}

void ZObjectMgr::Reserve(const std::string& name, unsigned int capacity,
                         engine::GameObject* parent) {
    const auto list = objectContainer.find(name);
    const size_t held = list == objectContainer.end() ? 0 : list->second.size();
    // Only the shortfall is added: with 5 held and 8 wanted, 3 more are made. The comparison also
    // keeps the unsigned subtraction from wrapping when more are held than wanted.
    if (held < capacity) {
        AddNewObject(name, capacity - unsigned(held), parent);
    }
}

ZObjectMgr::ObjectList& ZObjectMgr::CreateContainer(const std::string& name) {
    // A known name keeps its cursor, so adding copies to it does not restart the rotation.
    objectCountContainer.try_emplace(name, 0);
    return objectContainer[name];
}

void ZObjectMgr::Register(const std::string& name, const std::string& folder, unsigned int capacity,
                          engine::GameObject* parent, std::string_view missingPrefabError) {
    // The name is entered before the template is looked up, so a missing template leaves an empty
    // list, which NextCopy treats like an unknown name.
    ObjectList& list = CreateContainer(name);
    const engine::GameObject* prefab =
        host().resources().Template(std::string(kPrefabFolder) + folder + name, false);
    if (!prefab) {
        spdlog::error("{}{}", missingPrefabError, name);
        return;
    }
    list.reserve(list.size() + capacity);
    for (unsigned int i = 0; i < capacity; ++i) {
        engine::GameObject& copy = scene().Instantiate(*prefab);
        copy.SetActive(false);
        // The suffix starts at 0 in each call, so copies added to a name later repeat earlier
        // suffixes; hand-outs go by list position, not by these names.
        copy.SetName(copy.name() + std::to_string(i));
        spdlog::info("Create Prefab : {}", name);
        if (parent) {
            copy.transform().SetParent(&parent->transform());
        }
        // Set after the parent, so that the copy ends at world 0 wherever the parent stands.
        copy.transform().SetPosition(engine::Vec3(0.f));
        list.push_back(&copy);
    }
}

engine::GameObject* ZObjectMgr::FindParent(std::string_view parentName) const {
    return parentName.empty() ? nullptr : scene().Find(parentName);
}

engine::GameObject* ZObjectMgr::NextCopy(std::string_view name) {
    const auto list = objectContainer.find(name);
    if (list == objectContainer.end() || list->second.empty()) {
        spdlog::warn("Prefab Missing , Please add object to list via AddObject, Name : {}", name);
        return nullptr;
    }
    int& cursor = objectCountContainer.find(name)->second;
    // Wrapping waits for the next request: with 3 copies the cursor runs 0, 1, 2, 3 and the fourth
    // call turns 3 back to 0. If the list had grown to 5 by then, that call would hand out index 3
    // instead.
    if (cursor >= static_cast<int>(list->second.size())) {
        cursor = 0;
    }
    return list->second[cursor++];
}

engine::GameObject* ZObjectMgr::Place(std::string_view name, engine::Vec3 localPosition) {
    engine::GameObject* copy = NextCopy(name);
    if (!copy) {
        return nullptr;
    }
    // A copy carrying a rigid body starts motionless.
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity(engine::Vec2(0.f));
    }
    // Relative to the copy's parent, so both spawn calls take local positions. The copy is placed
    // before it is activated and so never appears at its old spot.
    copy->transform().SetLocalPosition(localPosition);
    copy->SetActive(true);
    return copy;
}

engine::GameObject* ZObjectMgr::Spawn2D(std::string_view name, engine::Vec2 position) {
    return Place(name, engine::Vec3(position, 0.f));
}

engine::GameObject* ZObjectMgr::Spawn3D(std::string_view name, engine::Vec3 position) {
    return Place(name, position);
}

engine::GameObject* ZObjectMgr::ChangeParent(std::string_view name, engine::GameObject* parent,
                                             bool isEnabled) {
    engine::GameObject* copy = NextCopy(name);
    if (!copy) {
        return nullptr;
    }
    if (parent) {
        copy->transform().SetParent(&parent->transform());
    }
    // Otherwise the copy keeps its local position and active state, though the rotation has still
    // moved on.
    if (isEnabled) {
        copy->transform().SetLocalPosition(engine::Vec3(0.f));
        copy->SetActive(true);
    }
    return copy;
}

engine::GameObject* ZObjectMgr::ChangeParent(std::string_view name, std::string_view parentName,
                                             bool isEnabled) {
    return ChangeParent(name, FindParent(parentName), isEnabled);
}

void ZObjectMgr::ResetAll() {
    for (auto& [name, list] : objectContainer) {
        for (engine::GameObject* copy : list) {
            copy->SetActive(false);
        }
    }
}

void ZObjectMgr::DestroyAll() {
    for (auto& [name, list] : objectContainer) {
        for (engine::GameObject* copy : list) {
            scene().Destroy(*copy);
        }
    }
    objectContainer.clear();
    objectCountContainer.clear();
}

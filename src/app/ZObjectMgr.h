#pragma once

#include "app/ZSingleton.h"
#include "engine/Math.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

// The pool of pre-made copies of the templates under "Prefabs/". Modes register a fixed
// number of copies of each template once, then take them by template name in strict
// rotation; nothing is created or destroyed during play. A hand-out never looks whether a
// copy is still in use: with n copies the (n + 1)-th hand-out takes back the oldest one.
class ZObjectMgr : public engine::Cloneable<ZObjectMgr, ZSingleton<ZObjectMgr>> {
public:
    using ObjectList = std::vector<engine::GameObject*>;

    // Makes `capacity` inactive copies of "Prefabs/" + folder + name, named name + index, at
    // world position 0 under `parent` (when alive) or else the object named `parentName`.
    void AddNewObject(const std::string& name, const std::string& folder, unsigned int capacity,
                      const std::string& parentName, engine::GameObject* parent);
    void AddNewObject(const std::string& name, unsigned int capacity, engine::GameObject* parent);
    void AddNewObject(const std::string& name, unsigned int capacity,
                      const std::string& parentName);
    // Registers under the template's own name; the copies still come from the resource.
    void AddNewObject(const engine::GameObject& prefab, unsigned int capacity,
                      const std::string& parentName);
    // Makes copies of "Prefabs/" + name under `parent` until the name has `capacity` of them
    // (none when it has): users of one template share its copies, made when the first needs
    // them.
    void Reserve(const std::string& name, unsigned int capacity, engine::GameObject* parent);
    // The list registered under `name`, made empty (cursor 0) when the name is new.
    ObjectList& CreateContainer(const std::string& name);

    // Hand-outs: the next copy in rotation, or nothing (with a warning) for a name with no
    // copies.
    engine::GameObject* Spawn2D(std::string_view name, engine::Vec2 position);
    engine::GameObject* Spawn3D(std::string_view name, engine::Vec3 position);
    // Attaches the copy to `parent` when given; when `isEnabled`, also puts it at local 0 and
    // activates it.
    engine::GameObject* ChangeParent(std::string_view name, engine::GameObject* parent,
                                     bool isEnabled);
    engine::GameObject* ChangeParent(std::string_view name, std::string_view parentName,
                                     bool isEnabled);

    // Deactivates every copy; cursors, parents and positions stay.
    void ResetAll();
    // Destroys every copy and forgets every name.
    void DestroyAll();

    std::map<std::string, ObjectList, std::less<>> objectContainer;
    std::map<std::string, int, std::less<>> objectCountContainer;

private:
    void Register(const std::string& name, const std::string& folder, unsigned int capacity,
                  engine::GameObject* parent, std::string_view missingPrefabError);
    engine::GameObject* FindParent(std::string_view parentName) const;
    engine::GameObject* NextCopy(std::string_view name);
    engine::GameObject* Place(std::string_view name, engine::Vec3 localPosition);
};

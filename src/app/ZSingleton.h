#pragma once

#include "app/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"

#include <spdlog/spdlog.h>

#include <cassert>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

// Base of a service behaviour that exists once per run and may be asked for before anyone
// placed it in the scene:
//   class ZAudioMgr : public engine::Cloneable<ZAudioMgr, ZSingleton<ZAudioMgr>> { ... };
// Instance() finds the one T of the scene (inactive ones included) or creates it on a new
// object kept across scene loads. Once the instance is destroyed (the application quits)
// Instance() returns nothing for the rest of the run. The state lives in the running host,
// so every run starts empty. A T that overrides OnDestroy must call this one.
template <class T>
class ZSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        engine::Host* host = engine::Host::Current();
        assert(host && "a singleton needs a running host");
        if (!host) {
            return nullptr;
        }
        engine::Host::SingletonState& state = State(*host);
        if (state.applicationIsQuitting) {
            spdlog::warn(
                "[Singleton] Instance '{}' already destroyed on application quit. Won't create "
                "again - returning null.",
                TypeName<T>());
            return nullptr;
        }
        {
            std::lock_guard lock(state.lock);
            if (state.instance) {
                return static_cast<T*>(state.instance);
            }
        }
        // A created T runs OnCreate when this build closes, after the lock is released and
        // the instance is stored, so its OnCreate may use Instance() itself.
        engine::SceneBuild build(host->scene());
        std::lock_guard lock(state.lock);
        if (!state.instance) {
            state.instance = FindOrCreate(host->scene());
        }
        return static_cast<T*>(state.instance);
    }

    void OnDestroy() override {
        engine::Host::SingletonState& state = State(host());
        if (state.instance == this) {
            state.instance = nullptr;
            state.applicationIsQuitting = true;
        }
    }

private:
    static engine::Host::SingletonState& State(engine::Host& host) {
        return host.singletonState(std::type_index(typeid(T)));
    }

    static T* FindOrCreate(engine::Scene& scene) {
        const std::vector<T*> found = scene.FindObjectsOfType<T>(true);
        if (found.size() > 1) {
            spdlog::error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
            return found.front();
        }
        if (found.size() == 1) {
            spdlog::info("[Singleton] Using instance already created: {}",
                         found.front()->gameObject().name());
            return found.front();
        }
        engine::GameObject& object =
            scene.CreateObject("(singleton) " + std::string(TypeName<T>()));
        object.SetKeepOnLoad(true);
        T& created = object.AddComponent<T>();
        spdlog::info(
            "[Singleton] An instance of {} is needed in the scene, so '{}' was created and is "
            "kept across scene loads.",
            TypeName<T>(), object.name());
        return &created;
    }
};

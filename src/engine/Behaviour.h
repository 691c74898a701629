#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
class Host;
class Scene;

// Maps each object of a copied template to its copy, so behaviours can re-point references
// that lead into their own hierarchy.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

// Base of everything attached to a scene object. The host calls the hooks on the main thread
// in scene order: OnCreate when attached to a live object (or when its template is copied),
// OnStart once before the first Update, OnEnable / OnDisable on every change of "active and
// enabled", Update every frame, FixedUpdate every physics step, contacts after each step,
// OnDestroy at the end of the frame it was destroyed in.
class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : m_enabled(other.m_enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    GameObject& gameObject() const { return *m_object; }
    Transform& transform() const { return *m_transform; }
    Scene& scene() const;
    Host& host() const { return *m_host; }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Active in hierarchy, enabled, and created: the state in which the host calls Update.
    bool isActiveAndEnabled() const { return m_live; }
    bool started() const { return m_started; }

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionBegin(GameObject& /*other*/) {}
    virtual void OnTriggerBegin(GameObject& /*other*/) {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}

    // Deep copy for template instantiation; see Cloneable.
    virtual std::unique_ptr<Behaviour> Clone() const = 0;
    // Called on the copy once the whole hierarchy is copied.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // The per-frame hooks a type has its own version of; the scene does not call the empty
    // ones. Cloneable answers for its type; any other type is called for every hook.
    struct FrameHooks {
        bool update = true;
        bool fixedUpdate = true;
    };
    virtual FrameHooks frameHooks() const { return {}; }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_object = nullptr;
    // The object's transform and the host, kept from attachment on for the hooks' use.
    Transform* m_transform = nullptr;
    Host* m_host = nullptr;
    FrameHooks m_hooks;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_live = false;
    bool m_awaitingStart = false;
};

// Gives a behaviour its Clone() through its copy constructor:
//   class ZMover : public engine::Cloneable<ZMover> { ... };
//   class HomeScene : public engine::Cloneable<HomeScene, ZGameScene> { ... };
template <class Derived, class Base = Behaviour>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Behaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    Behaviour::FrameHooks frameHooks() const override {
        // A class derived further may have hooks of its own that Derived cannot see.
        if (typeid(*this) != typeid(Derived)) {
            return {};
        }
        // A hook named through Derived is Behaviour's own unless some class on the way
        // overrides it; one that cannot be named from here (declared private) counts as own.
        constexpr bool update = [] {
            if constexpr (requires { &Derived::Update; }) {
                return !std::is_same_v<decltype(&Derived::Update), void (Behaviour::*)()>;
            } else {
                return true;
            }
        }();
        constexpr bool fixedUpdate = [] {
            if constexpr (requires { &Derived::FixedUpdate; }) {
                return !std::is_same_v<decltype(&Derived::FixedUpdate), void (Behaviour::*)()>;
            } else {
                return true;
            }
        }();
        return {update, fixedUpdate};
    }
};

// Re-points a reference into the copied hierarchy; references outside it stay as they are.
template <class T>
void Remap(T*& pointer, const CloneMap& map);

}  // namespace engine

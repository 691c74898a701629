#pragma once

#include "engine/Display.h"
#include "engine/HostSystem.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/Platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Prefs;
class Resources;
class Routines;
class SaveWorker;
class Scene;
class Tweens;

struct HostConfig {
    bool headless = true;
    std::optional<uint64_t> seed;
    // Folder of the Prefs file and other saved data; empty keeps the store in memory.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir = TUMBLEROOST_ASSET_DIR;
    // A bot plays the current mode (the authored scene attaches it).
    bool autoplay = false;
    // The game mode play starts in, once the game has started (the authored scene switches).
    std::optional<int> startMode;
    // Null gives the recording platform (headless and tests).
    std::unique_ptr<platform::Platform> platform;
};

// The game host: owns the scene and every facility behaviours use, and runs the frame.
// One host is one run of the application.
class Host {
public:
    static constexpr float kHeadlessFrame = 1.f / 60.f;
    static constexpr int kMaxFixedStepsPerFrame = 10;

    explicit Host(HostConfig config = {});
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    // The host of the running application (the one made last and not yet destroyed).
    static Host* Current();

    Scene& scene() { return *m_scene; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Input& input() { return m_input; }
    Display& display() { return m_display; }
    Tweens& tweens() { return *m_tweens; }
    Routines& routines() { return *m_routines; }
    Prefs& prefs() { return *m_prefs; }
    // The one thread every store of this run writes on, in the order of the writes.
    SaveWorker& saveWorker() { return *m_saveWorker; }
    const std::shared_ptr<SaveWorker>& sharedSaveWorker() const { return m_saveWorker; }
    Resources& resources() { return *m_resources; }
    Random& random() { return m_random; }
    platform::Platform& platform() { return *m_platform; }
    const HostConfig& config() const { return m_config; }
    bool headless() const { return m_config.headless; }
    static constexpr bool developmentBuild() {
#ifdef TUMBLEROOST_DEVELOPMENT
        return true;
#else
        return false;
#endif
    }

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        m_systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : m_systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // One frame of `unscaledDt` wall seconds; Step() is one fixed headless frame.
    void Frame(float unscaledDt);
    void Step(int frames = 1);

    // The application goes to the background (true) or comes back (false), and gains or loses
    // the focus: a platform reports its own occasions through these (the window minimised or
    // left, a page hidden), and the game pauses a run on either. Going to the background waits
    // until every save is written: the system may end it there.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool applicationPaused() const {
        return m_paused;
    }

    // Scenes by build index; loading one happens at the end of the current frame: every
    // object not kept on load is destroyed, then the builder runs.
    using SceneBuilder = std::function<void(Host&)>;
    void RegisterScene(int buildIndex, SceneBuilder builder);
    void LoadScene(int buildIndex);

    void RequestQuit() {
        m_quitRequested = true;
    }
    bool quitRequested() const {
        return m_quitRequested;
    }

    // Per-type state of the singleton services of this run.
    struct SingletonState {
        Behaviour* instance = nullptr;
        bool applicationIsQuitting = false;
        std::mutex lock;
    };
    SingletonState& singletonState(std::type_index type);

    // Called by the scene.
    void OnBehaviourDisabled(Behaviour& behaviour);
    void OnObjectDestroyed(GameObject& object);

private:
    HostConfig m_config;
    Time m_time;
    Input m_input;
    Display m_display;
    Random m_random;
    std::unique_ptr<platform::Platform> m_platform;
    // Outlives every store that writes on it.
    std::shared_ptr<SaveWorker> m_saveWorker;
    std::unique_ptr<Prefs> m_prefs;
    std::unique_ptr<Tweens> m_tweens;
    std::unique_ptr<Routines> m_routines;
    std::vector<std::unique_ptr<HostSystem>> m_systems;
    std::unordered_map<std::type_index, std::unique_ptr<SingletonState>> m_singletons;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<Resources> m_resources;
    std::map<int, SceneBuilder> m_sceneBuilders;
    std::optional<int> m_pendingSceneLoad;
    double m_fixedAccumulator = 0.0;
    bool m_paused = false;
    bool m_quitRequested = false;
    Host* m_previous = nullptr;
};

}  // namespace engine

/*
 * Owns the services of a running game and advances them together. Frame sets the clock first, then
 * handles input, fixed steps, updates, tweens and routines, and renders last, so each stage sees
 * the results of those before it. Scene loads are only recorded when requested; Frame carries them
 * out after the destroys and before rendering.
 */
#include "engine/Host.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SaveWorker.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {
// Each host remembers the one that was current when it was made and restores it when destroyed, so
// nested hosts unwind in reverse order.
Host* g_current = nullptr;
}

// Members are initialised in the order the class declares them, so the config, clock, platform,
// save worker and scene must be declared before the members built from them. Without a configured
// seed, each run draws its own.
Host::Host(HostConfig config)
    : m_config(std::move(config)),
      m_random(m_config.seed ? *m_config.seed : std::random_device{}()),
      m_platform(m_config.platform ? std::move(m_config.platform)
                                   : platform::CreateRecordingPlatform(m_config.dataDir)),
      m_saveWorker(std::make_shared<SaveWorker>()),
      m_prefs(Prefs::Open(
          m_config.dataDir.empty() ? std::filesystem::path() : m_config.dataDir / "prefs.db",
          m_saveWorker)),
      m_tweens(std::make_unique<Tweens>()),
      // Routines read the frame clock and await web requests through the platform.
      m_routines(std::make_unique<Routines>(m_time, *m_platform)),
      m_scene(std::make_unique<Scene>(*this)),
      m_resources(std::make_unique<Resources>(*m_scene, m_config.assetDir)),
      m_previous(g_current) {
    InitLogging();
    // What the start sets up is written together once the first frame has run.
    m_saveWorker->Hold();
    g_current = this;
}

Host::~Host() {
    // Behaviours may still call services while they are destroyed: the scene goes first.
    m_scene->Clear();
    m_systems.clear();
    if (g_current == this) {
        g_current = m_previous;
    }
}

Host* Host::Current() {
    return g_current;
}

void Host::Frame(float unscaledDt) {
    m_time.unscaledDeltaTime = unscaledDt;
    // A time scale of 0 stops scaled time and the fixed steps, while unscaled time goes on.
    m_time.deltaTime = unscaledDt * m_time.timeScale;
    m_time.unscaledTime += unscaledDt;
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    m_platform->Poll();
    m_input.BeginFrame();
    m_display.HandleKeys(m_input);
    // Systems may add further systems (a first collider made by a click): walk by index.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i]->OnFrameStart(*this);
    }
    m_scene->RunStarts();

    // The remainder is carried to the next frame: with a fixed step of 0.02 s, a frame of 0.05 s
    // runs two steps and leaves 0.01 s.
    m_fixedAccumulator += m_time.deltaTime;
    int steps = 0;
    // A small tolerance keeps a frame of exactly one step from losing it to rounding.
    while (m_fixedAccumulator + 1e-6 >= m_time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        m_time.inFixedStep = true;
        m_scene->RunFixedUpdates();
        for (size_t i = 0; i < m_systems.size(); ++i) {
            m_systems[i]->OnFixedStep(*this, m_time.fixedDeltaTime);
        }
        m_time.inFixedStep = false;
        m_fixedAccumulator -= m_time.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        // At the cap, at most one step of backlog is kept; otherwise one long stall would make
        // many later frames run the full number of steps too.
        m_fixedAccumulator = std::min(m_fixedAccumulator, double(m_time.fixedDeltaTime));
    }

    m_scene->RunStarts();
    m_scene->RunUpdates();
    m_tweens->Update(m_time.deltaTime, unscaledDt);
    m_routines->Update();
    m_routines->EndOfFrame();
    m_scene->FlushDestroys();
    if (m_pendingSceneLoad) {
        // Copied and cleared before the builder runs, so a LoadScene call made by the builder
        // stays pending for the next frame.
        const int index = *m_pendingSceneLoad;
        m_pendingSceneLoad.reset();
        m_scene->DestroyUnkept();
        m_sceneBuilders[index](*this);
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i]->OnRender(*this);
    }
    if (m_time.frameCount == 1) {
        m_saveWorker->Release();
    }
}

void Host::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Frame(kHeadlessFrame);
    }
}

void Host::RegisterScene(int buildIndex, SceneBuilder builder) {
    m_sceneBuilders[buildIndex] = std::move(builder);
}

void Host::LoadScene(int buildIndex) {
    // Refused here because the lookup in Frame would insert an empty builder for an unknown index
    // and fail on calling it.
    if (!m_sceneBuilders.contains(buildIndex)) {
        spdlog::error("Host: no scene with build index {}", buildIndex);
        return;
    }
    m_pendingSceneLoad = buildIndex;
}

void Host::SetApplicationPaused(bool paused) {
    m_paused = paused;
    m_scene->Broadcast([paused](Behaviour& b) { b.OnPause(paused); });
    if (paused) {
        // Saving follows the broadcast so that prefs set in OnPause are included, and the flush
        // comes last to cover that save.
        m_prefs->Save();
        m_saveWorker->Flush();
    }
}

void Host::SetApplicationFocus(bool focused) {
    m_scene->Broadcast([focused](Behaviour& b) { b.OnFocus(focused); });
}

Host::SingletonState& Host::singletonState(std::type_index type) {
    auto& slot = m_singletons[type];
    if (!slot) {
        // Held by pointer, so the returned reference stays valid when other types are added to the
        // map.
        slot = std::make_unique<SingletonState>();
    }
    return *slot;
}

void Host::OnBehaviourDisabled(Behaviour& behaviour) {
    m_routines->StopOwnedBy(behaviour);
}

void Host::OnObjectDestroyed(GameObject& object) {
    m_tweens->Cancel(object);
}

}  // namespace engine

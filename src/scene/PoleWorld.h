#pragma once

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "scene/SceneParts.h"

#include <initializer_list>
#include <vector>

namespace engine {
class GameObject;
class Host;
class Light;
}  // namespace engine

class KVCharacter;
class Parallex;
class PoleModeBase;

namespace scene {

// A pole mode's backdrop: layers that ride with the camera, behind everything in its frame,
// under one root shown while the mode is active.
struct PoleBackdrop {
    engine::GameObject* root = nullptr;
    std::vector<Parallex*> layers;
};

// One backdrop layer: `count` copies of a sprite `spacing` apart, at height `y` and distance
// `depth` in the camera's frame, drifting left at `speed` while the character flies.
struct BackdropRow {
    const char* name;
    const char* sprite;
    engine::Vec2 size;
    float y;
    float depth;
    float spacing;
    int count;
    float speed;
    engine::Color tint;
};

// The drawing order of backdrops.
inline constexpr int kOrderBackdrop = -40;

// What the pole modes share in the scene: the world (shown while one of them is active), the
// game camera's object (their backdrops ride on it), the classic backdrop of hills and clouds,
// the character, the pool root, the templates of poles, street blocks and coins, the lights
// and the death message.
struct PoleWorldParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* camera = nullptr;
    PoleBackdrop classicBackdrop;
    KVCharacter* character = nullptr;
    engine::GameObject* poolRoot = nullptr;
    const engine::GameObject* poleTemplate = nullptr;
    const engine::GameObject* blockTemplate = nullptr;
    const engine::GameObject* coinTemplate = nullptr;
    engine::Light* directionalLight = nullptr;
    engine::GameObject* spotLight = nullptr;
    engine::GameObject* message = nullptr;
    engine::GameObject* messageShadow = nullptr;
    engine::GameObject* messageCoin = nullptr;
};

// Heights of the pole world: the pool root (and with it every pole and block) stands this far
// below the world origin, so the poles' gap heights sit in the camera's view.
inline constexpr float kPoleWorldDrop = -100.f;

// The shared pole world, hidden until a pole mode is set up; fills the controller's flight
// preset, the multiplier colours, the character's widgets and the first skin. Needs the game
// camera and light.
PoleWorldParts BuildPoleWorld(engine::Host& host, GameSceneParts& game);
// The templates of the pole world ("Prefabs/Pole", "Prefabs/StageBlock", "Prefabs/PoleCoin").
void BuildPoleTemplates(engine::Host& host, PoleWorldParts& world);
// A hidden backdrop of `rows` on the game camera, named `name`.
PoleBackdrop BuildModeBackdrop(const StageContext& stage, const char* name,
                               std::initializer_list<BackdropRow> rows);
// Gives a pole mode the shared world (character, templates, pool root, lights, death message,
// coin bar) and `backdrop`, shown with the world while the mode is active.
void ConnectPoleMode(PoleModeBase& mode, const StageContext& stage, const PoleBackdrop& backdrop);
// A pole mode of type Mode on a scene object of its own named `name`, on the shared world and
// `backdrop`, with its light colours and tuning list; hidden until the controller enters it.
template <class Mode>
Mode& AddPoleMode(const StageContext& stage, const char* name, const PoleBackdrop& backdrop,
                  std::vector<engine::Color> lights, std::vector<int> tuning) {
    engine::GameObject& object = stage.host.scene().CreateObject(name);
    auto& mode = object.AddComponent<Mode>();
    ConnectPoleMode(mode, stage, backdrop);
    mode.m_listCameraColors = std::move(lights);
    mode.m_listSpawnTuning = std::move(tuning);
    object.SetActive(false);
    return mode;
}

}  // namespace scene

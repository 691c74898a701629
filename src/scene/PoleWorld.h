#pragma once

#include <vector>

namespace engine {
class GameObject;
class Host;
class Light;
}  // namespace engine

class GameScene;
class KVCharacter;
class Parallex;

namespace scene {

// What the pole modes share in the scene: objects that show while one of them is active (the
// world and the backdrop behind the camera), the character, the pool root, the templates of
// poles, street blocks and coins, the lights and the death message.
struct PoleWorldParts {
    std::vector<engine::GameObject*> shown;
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
    std::vector<Parallex*> backdrop;
};

// Heights of the pole world: the pool root (and with it every pole and block) stands this far
// below the world origin, so the poles' gap heights sit in the camera's view.
inline constexpr float kPoleWorldDrop = -100.f;

// The shared pole world, hidden until a pole mode is set up, and the run results panel; fills
// the controller's flight fields and the first skin. Needs the game camera and light.
PoleWorldParts BuildPoleWorld(engine::Host& host, GameScene& game);
// The templates of the pole world ("Prefabs/Pole", "Prefabs/StageBlock", "Prefabs/PoleCoin").
void BuildPoleTemplates(engine::Host& host, PoleWorldParts& world);
// The results panel of a run, on the play screen.
void BuildRunResultsPanel(engine::Host& host, GameScene& game);

}  // namespace scene

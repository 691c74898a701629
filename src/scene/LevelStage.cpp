// The level mode's stage: the mode on the shared pole world, its landing tree, its fireworks,
// the two sounds of its finish, and the dusk-blue look of its levels.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/KVGamesceneLevelMode.h"
#include "modes/LevelFireworkParticle.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"

#include <vector>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SoundRecipe;
namespace art = mode_sprites;

constexpr const char* kLevelTickSound = "Sounds/LevelTick";
constexpr const char* kToTreeSound = "Sounds/ToTree";

// Tuning difficulty per pole: gentle steps with a steep one now and then.
const std::vector<int> kSpawnTuning{0, 1, 0, 2, 1, 0, 1, 2, 0, 3, 1, 2};
const std::vector<int> kSpawnTuningType{0, 1, 2, 3};

// Light colours: one for every level of the mode (its score is its poles passed).
const std::vector<Color> kLightColors{palette::Hex(0xFFFFFF), palette::Hex(0xE6EBFF),
                                      palette::Hex(0xD6DEFF), palette::Hex(0xC9D2FF)};

// The view widens by a band every five levels, as levels grow longer.
const std::vector<float> kCameraViewTuning{140.f, 150.f, 160.f, 172.f};

// The tree is placed by its origin; its foot stands on the street (the pool's height 0).
constexpr float kTreeFootBelowOrigin = kPoleWorldDrop - KVGamesceneLevelMode::kTreeY;
constexpr int kOrderTree = -1;

const std::vector<Color> kFireworkColors{palette::kGold,       palette::kPink,   palette::kSkyBlue,
                                         palette::kGreenLight, palette::kPurple, palette::kOrange};
constexpr int kFireworkSparks = 36;
constexpr float kFireworkSpeed = 70.f;
constexpr float kFireworkLifetime = 1.1f;
constexpr float kSparkSize = 5.f;
constexpr int kOrderFireworks = 40;

void RegisterLevelSounds(engine::Resources& resources) {
    using Wave = SoundRecipe::Wave;
    const SoundRecipe tick{{.wave = Wave::Triangle,
                            .startHz = 660.f,
                            .endHz = 990.f,
                            .duration = 0.09f,
                            .volume = 0.4f}};
    const SoundRecipe toTree{
        {.wave = Wave::Sine, .startHz = 1200.f, .endHz = 380.f, .duration = 0.35f, .volume = 0.45f},
        {.wave = Wave::Noise, .startHz = 1.f, .endHz = 1.f, .duration = 0.12f, .volume = 0.25f}};
    resources.Add<engine::AudioClip>(kLevelTickSound, tick.Deferred(kLevelTickSound));
    resources.Add<engine::AudioClip>(kToTreeSound, toTree.Deferred(kToTreeSound));
}

const GameObject& BuildTreeTemplate(engine::Host& host) {
    GameObject& tree = host.resources().CreateTemplate("Prefabs/LandingTree");
    GameObject& picture = tree.CreateChild("treePicture");
    picture.transform().SetLocalPosition({0.f, kTreeFootBelowOrigin, 0.f});
    auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = host.resources().Get<engine::Sprite>(art::kLandingTree);
    renderer.sortingOrder = kOrderTree;
    tree.SetActive(false);
    return tree;
}

const GameObject& BuildFireworkTemplate(engine::Host& host) {
    GameObject& firework = host.resources().CreateTemplate("Prefabs/LevelFirework");
    auto& sparks = firework.AddComponent<engine::ParticleSystem>();
    sparks.sprite = host.resources().Get<engine::Sprite>(art::kFireworkSpark);
    sparks.maxParticles = kFireworkSparks;
    sparks.startSpeed = kFireworkSpeed;
    sparks.startLifetime = kFireworkLifetime;
    sparks.startSize = kSparkSize;
    sparks.gravityModifier = 4.f;
    sparks.sortingOrder = kOrderFireworks;
    sparks.material().lit = false;
    auto& burst = firework.AddComponent<LevelFireworkParticle>();
    burst.m_ParticleSystem = &sparks;
    burst.m_ColorChoices = kFireworkColors;
    burst.m_burstCount = kFireworkSparks;
    firework.SetActive(false);
    return firework;
}

}  // namespace

KVGamesceneInstance& BuildLevelStage(const StageContext& stage) {
    engine::Host& host = stage.host;
    RegisterLevelSounds(host.resources());
    auto& mode = AddPoleMode<KVGamesceneLevelMode>(
        stage, "LevelMode", stage.poleWorld.classicBackdrop, kLightColors, kSpawnTuning);
    mode.m_listSpawnTuningType = kSpawnTuningType;
    mode.m_cameraViewTuning = kCameraViewTuning;
    mode.m_referenceBirdTree = &BuildTreeTemplate(host);
    mode.m_FireworkObject = &BuildFireworkTemplate(host);
    mode.m_LevelManipSound = SoundAt(host, kLevelTickSound);
    mode.m_BirdToTreeSound = SoundAt(host, kToTreeSound);
    stage.game.modes.m_scriptLevelMode = &mode;
    return mode;
}

}  // namespace scene

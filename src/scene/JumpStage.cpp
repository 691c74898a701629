#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/ZPolesManager.h"
#include "modes/CameraRig.h"
#include "modes/PWCharacter.h"
#include "modes/PWCharacterClone.h"
#include "modes/PWJump.h"
#include "scene/Palette.h"
#include "scene/ParticleFade.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"
#include "scene/StageArt.h"
#include "ui/ZMover.h"

#include <array>
#include <string>
#include <vector>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace art = stage_sprites;

// The mode object sits at the world origin, so the local positions the pool and the
// character use are world positions.
//
// Ground: the obstacles keep its centre at (1.3, -5.2) when at rest; its top is where the
// agents run.
constexpr float kGroundRestY = -5.2f;
constexpr float kGroundWidth = 26.f;
constexpr float kGroundHeight = 2.f;
constexpr float kGroundTop = kGroundRestY + 0.5f * kGroundHeight;
constexpr float kGrassDepth = 0.45f;
constexpr float kSoilDepth = 18.f;

// The agents are drawn large enough to read on a phone; the barriers and their gap grow with
// them by the same factor, so an agent passes the gap as it would at the small size.
constexpr float kStageScale = 2.2f;

// Barriers: a column at x = kBarrierX whose gap edges sit kGapEdge above and below the
// swinging assembly's origin (before the level's own gap offset). The assembly swings
// between local heights -1.2 and 9.4 above kObstacleBaseY, which keeps even the tutorial's
// wide gap off the ground at its lowest (an agent has to jump) and within a double jump at
// its highest.
constexpr float kBarrierX = 1.2f;
constexpr float kObstacleBaseY = 0.7f;
constexpr float kGapEdge = 1.3f * kStageScale;
constexpr float kBarrierWidth = 1.f * kStageScale;
constexpr float kShaftWidth = 0.9f * kStageScale;
// Far enough that nothing gets round the barriers whatever the swing, not even an agent
// tapping without pause all the way from the start.
constexpr float kBarrierLength = 200.f;
constexpr float kCapHeight = 0.6f * kStageScale;

// Goal: a trigger as tall as the barriers, a little behind them, so an agent has wholly
// cleared the barriers when it scores.
constexpr float kGoalClearance = 0.75f * kStageScale;
constexpr float kGoalWidth = 0.5f;
constexpr float kGoalHeight = 2.f * kBarrierLength + 20.f;
constexpr float kGoalX = kBarrierX + 0.5f * kBarrierWidth + kGoalClearance + 0.5f * kGoalWidth;

// Portrait view over the start (x = -8), the barriers and the run-out behind them, with the
// ground just above the advert banner and room for double jumps below the counters.
const CameraRig kCameraRig{
    .orthographic = true, .size = 12.5f, .position = {-1.9f, 4.45f, -10.f}, .rotation = {}};

constexpr float kAgentRadius = 0.5f * kStageScale;
// The portraits' round body is 0.36 of their square: drawn this large it fills the collider,
// so what the player sees touching a barrier is what breaks.
constexpr float kPortraitSize = 1.4f * kStageScale;
constexpr float kAgentGravity = 1.2f;
constexpr float kParticleRadius = 0.12f;
// Heavy enough that the splash push of up to 1000 flings pieces a few units, not off-screen.
constexpr float kParticleMass = 1.6f;

// Drawing order: city rows, obstacles (rising out of the ground), ground, agents, splash.
constexpr int kOrderCityBack = -20;
constexpr int kOrderCityFore = -10;
constexpr int kOrderBarrier = -5;
constexpr int kOrderGround = 0;
constexpr int kOrderAgent = 10;
constexpr int kOrderSplash = 11;

struct CityRow {
    const char* name;
    float y;
    float z;
    float scale;
    float spacing;
    int count;
    // Buildings slide left and jump ahead by the row's length once past this x.
    float wrapX;
    Color tint;
    int order;
};

const CityRow kCityBack{
    "cityBack",    kGroundTop - 0.4f, 6.f, 1.f, 2.9f, 11, -16.f, palette::Hex(0xFFFFFF, 0.32f),
    kOrderCityBack};
const CityRow kCityFore{
    "cityFore",    kGroundTop - 0.3f, 4.f, 0.8f, 2.7f, 12, -16.f, Color(Vec3(palette::kInk), 0.16f),
    kOrderCityFore};

const std::array<const char*, 5> kBuildingOrder{art::kBuildingTall, art::kBuildingWide,
                                                art::kBuildingTower, art::kBuildingWide,
                                                art::kBuildingTall};

std::shared_ptr<engine::Sprite> SpriteAt(engine::Host& host, const std::string& path) {
    return host.resources().Get<engine::Sprite>(path);
}

engine::SpriteRenderer& AddSprite(GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                  int order, const Color& color = Color(1.f)) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    renderer.SetColor(color);
    return renderer;
}

// A flat coloured rectangle (a sprite renderer without a sprite).
void AddPanel(GameObject& parent, const char* name, Vec2 center, Vec2 size, const Color& color,
              int order) {
    GameObject& panel = parent.CreateChild(name);
    panel.transform().SetLocalPosition(Vec3(center, 0.f));
    AddSprite(panel, nullptr, order, color).size = size;
}

GameObject& BuildGround(engine::Host& host, GameObject& mode) {
    GameObject& ground = mode.CreateChild("objectGround");
    ground.SetTag("Floor");
    ground.transform().SetLocalPosition({1.3f, kGroundRestY, 0.f});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({kGroundWidth, kGroundHeight});
    const float top = 0.5f * kGroundHeight;
    AddPanel(ground, "soil", {0.f, top - 0.5f * kSoilDepth}, {kGroundWidth, kSoilDepth},
             palette::Hex(0x5E9E4A), kOrderGround);
    AddPanel(ground, "grass", {0.f, top - 0.5f * kGrassDepth}, {kGroundWidth, kGrassDepth},
             palette::kGreen, kOrderGround + 1);
    AddPanel(ground, "grassEdge", {0.f, top - kGrassDepth}, {kGroundWidth, 0.1f},
             palette::kGreenDark, kOrderGround + 1);
    GameObject& flag = ground.CreateChild("finishFlag");
    flag.transform().SetLocalPosition({kGoalX - 1.3f, top, 0.f});
    AddSprite(flag, SpriteAt(host, art::kFlag), kOrderGround + 2);
    return ground;
}

// One barrier: `side` +1 for the top one (reaching up from the gap), -1 for the bottom one.
GameObject& BuildBarrier(engine::Host& host, GameObject& assembly, const char* name, float side) {
    GameObject& barrier = assembly.CreateChild(name);
    barrier.SetTag("Die");
    const float middle = side * (kGapEdge + 0.5f * kBarrierLength);
    auto& collider = barrier.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({kBarrierWidth, kBarrierLength});
    collider.SetOffset({0.f, middle});
    AddPanel(barrier, "shaft", {0.f, middle}, {kShaftWidth, kBarrierLength}, palette::kInk,
             kOrderBarrier);
    AddPanel(barrier, "shaftShine", {-0.22f * kStageScale, middle},
             {0.16f * kStageScale, kBarrierLength}, palette::kInkSoft, kOrderBarrier + 1);
    GameObject& cap = barrier.CreateChild("cap");
    cap.transform().SetLocalPosition({0.f, side * (kGapEdge + 0.5f * kCapHeight), 0.f});
    cap.transform().SetLocalScale(Vec3(kStageScale, kStageScale, 1.f));
    AddSprite(cap, SpriteAt(host, art::kBarrierCap), kOrderBarrier + 2).flipY = side > 0.f;
    return barrier;
}

void BuildGoal(GameObject& mode) {
    GameObject& goal = mode.CreateChild("goalZone");
    goal.SetTag("Safe");
    goal.transform().SetLocalPosition({kGoalX, kObstacleBaseY + 4.f, 0.f});
    auto& trigger = goal.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({kGoalWidth, kGoalHeight});
    trigger.SetIsTrigger(true);
}

std::vector<ZMover*> BuildCityRow(engine::Host& host, GameObject& mode, const CityRow& row) {
    GameObject& root = mode.CreateChild(row.name);
    root.transform().SetLocalPosition({0.f, row.y, row.z});
    root.transform().SetLocalScale(Vec3(row.scale));
    const float length = row.spacing * float(row.count);
    std::vector<ZMover*> movers;
    for (int i = 0; i < row.count; ++i) {
        const auto sprite = SpriteAt(host, kBuildingOrder[size_t(i) % kBuildingOrder.size()]);
        GameObject& building = root.CreateChild(std::string(row.name) + "_" + std::to_string(i));
        const float halfHeight = sprite ? 0.5f * sprite->size().y : 0.f;
        building.transform().SetLocalPosition(
            {row.wrapX + row.spacing * (float(i) + 0.5f), halfHeight, 0.f});
        AddSprite(building, sprite, row.order, row.tint);
        auto& mover = building.AddComponent<ZMover>();
        mover.currentSpeed = 0.f;
        mover.maxPosition = row.wrapX;
        mover.minusPosition = length;
        movers.push_back(&mover);
    }
    return movers;
}

ZPolesManager& BuildObstacles(engine::Host& host, GameObject& mode, GameObject& ground,
                              const PlayScreenParts& screen) {
    GameObject& base = mode.CreateChild("jumpObstacles");
    base.transform().SetLocalPosition({kBarrierX, kObstacleBaseY, 0.f});
    GameObject& assembly = base.CreateChild("objectPoleManager");
    auto& poles = assembly.AddComponent<ZPolesManager>();
    poles.m_objectTop = &BuildBarrier(host, assembly, "objectTop", +1.f);
    poles.m_objectBottom = &BuildBarrier(host, assembly, "objectBottom", -1.f);
    poles.m_objectGround = &ground;
    poles.m_textSpeed = screen.speedLabel;
    poles.m_objectSpeed = screen.speedPanel;
    poles.m_rendererTutorial = screen.obstacleHint;
    poles.m_spriteTutorial1 = SpriteAt(host, sprites::kHintTap);
    poles.m_spriteTutorial2 = SpriteAt(host, sprites::kHintDoubleTap);
    poles.m_textTutorial = screen.obstacleHintCaption;
    poles.m_textTutorialShadow = screen.obstacleHintShadow;
    poles.m_captionTutorial1 = "TAP TO JUMP";
    poles.m_captionTutorial2 = "TAP TWICE TO JUMP HIGHER";
    poles.m_objectTutorial = screen.continueHint;
    poles.m_audioButton = SoundAt(host, sounds::kButton);
    poles.m_listCityBack = BuildCityRow(host, mode, kCityBack);
    poles.m_listCityFore = BuildCityRow(host, mode, kCityFore);
    return poles;
}

// A splash piece: a small sprite with a body, tagged as a player's so it neither breaks the
// agent's copies nor counts at the goal. The agent's splash tints it with the agent's colours;
// a copy's splash shows it as it is.
const GameObject& BuildParticleTemplate(engine::Host& host, const char* path, const char* sprite,
                                        const Color& color) {
    GameObject& piece = host.resources().CreateTemplate(path);
    piece.SetTag("Player");
    AddSprite(piece, SpriteAt(host, sprite), kOrderSplash, color);
    piece.AddComponent<engine::Rigidbody2D>().SetMass(kParticleMass);
    piece.AddComponent<engine::CircleCollider2D>().SetRadius(kParticleRadius);
    piece.AddComponent<ParticleFade>();
    return piece;
}

// An agent or a copy of one: its portrait over a round body.
engine::SpriteRenderer& AddAgentParts(GameObject& agent, std::shared_ptr<engine::Sprite> portrait) {
    agent.SetTag("Player");
    auto& renderer = AddSprite(agent, std::move(portrait), kOrderAgent);
    renderer.size = Vec2(kPortraitSize);
    agent.AddComponent<engine::Rigidbody2D>().SetGravityScale(kAgentGravity);
    agent.AddComponent<engine::CircleCollider2D>().SetRadius(kAgentRadius);
    return renderer;
}

struct SplashTemplates {
    const GameObject* particles;
    const GameObject* particlesRed;
    const GameObject* clones;
};

SplashTemplates BuildTemplates(engine::Host& host) {
    const GameObject& particles =
        BuildParticleTemplate(host, "Prefabs/Particle", art::kParticle, palette::kGold);
    const GameObject& particlesRed =
        BuildParticleTemplate(host, "Prefabs/ParticleRed", art::kParticleTail, palette::kOrange);
    GameObject& clone = host.resources().CreateTemplate("Prefabs/CharClone");
    // Only the splitting agent makes copies.
    AddAgentParts(clone, SpriteAt(host, sprites::AgentPortrait(PWCharacter::kSplittingAgent)));
    auto& copy = clone.AddComponent<PWCharacterClone>();
    copy.m_prefabParticles = &particles;
    copy.m_prefabParticlesRed = &particlesRed;
    return {&particles, &particlesRed, &clone};
}

GameObject& BuildCharacter(engine::Host& host, GameObject& mode, ZPolesManager& poles,
                           const SplashTemplates& templates) {
    GameObject& agent = mode.CreateChild("objectCharacter");
    agent.transform().SetLocalPosition({-8.f, 0.f, 0.f});
    auto& renderer = AddAgentParts(agent, SpriteAt(host, sprites::AgentPortrait(0)));
    auto& character = agent.AddComponent<PWCharacter>();
    character.m_rendererCharacter = &renderer;
    character.m_RigidBody2D = agent.GetComponent<engine::Rigidbody2D>();
    character.m_scriptPolesMgr = &poles;
    character.m_prefabParticles = templates.particles;
    character.m_prefabParticlesRed = templates.particlesRed;
    character.m_prefabCharClones = templates.clones;
    character.m_audioJump = SoundAt(host, sounds::kJump);
    return agent;
}

}  // namespace

KVGamesceneInstance& BuildJumpStage(const StageContext& stage) {
    engine::Host& host = stage.host;
    art::RegisterStageArt(host.resources());
    const SplashTemplates templates = BuildTemplates(host);

    GameObject& mode = host.scene().CreateObject("JumpMode");
    GameObject& ground = BuildGround(host, mode);
    ZPolesManager& poles = BuildObstacles(host, mode, ground, stage.screen);
    BuildGoal(mode);
    GameObject& character = BuildCharacter(host, mode, poles, templates);

    auto& jump = mode.AddComponent<PWJump>();
    jump.m_objectCharacter = &character;
    jump.m_prefabParticles = templates.particles;
    jump.m_prefabParticlesRed = templates.particlesRed;
    jump.m_prefabCharClones = templates.clones;
    jump.m_cameraRig = kCameraRig;

    stage.game.widgets.m_objectPoleManager = &poles.gameObject();
    return jump;
}

}  // namespace scene

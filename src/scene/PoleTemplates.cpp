/*
 * Builds the three inactive templates of the pole world: a pole with its pipes, triggers and
 * extras, a street block, and a loose coin. Each builder makes its child objects first, stores
 * their addresses in the PoleObject or StageBlock_FPS component on the root, and publishes the
 * finished root through its own field of PoleWorldParts, so the builders can run in any order.
 * Sprites are fetched by path during the build, so the art has to be registered beforehand. Pole
 * and coin parts are measured in pole units and scaled at their roots, while block sizes are used
 * unscaled.
 */
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "flight/PoleActivationChecker.h"
#include "flight/PoleObject.h"
#include "flight/StageBlock_FPS.h"
#include "scene/Palette.h"
#include "scene/PoleArt.h"
#include "scene/PoleWorld.h"
#include "scene/ResourcePaths.h"
#include "scene/SceneParts.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// A pole is drawn in its own units, kPoleScale world units each: gaps of about 0.2 give
// openings of three to four times the character's height.
constexpr float kPoleScale = 140.f;
// In pole units, so a pipe is 3 * 140 = 420 world units long; the shaft and its collider share
// this length.
constexpr float kPipeLength = 3.f;
constexpr float kShaftWidth = 0.14f;
// Wider than the shaft by 0.02 on each side, 2.8 world units at scale 140. The enemy colliders use
// this width along the whole pipe.
constexpr float kCapWidth = 0.18f;
constexpr float kCapHeight = 0.1f;
// The gap trigger: a thin column on the pole's centre line, as tall as any gap gets.
constexpr Vec2 kGapTriggerSize{0.06f, 1.2f};
// Local x of the activation frame: local +x of the trigger points back along the flight, so
// the activation positions the modes give land ahead of the pole.
constexpr Vec3 kActivationFrameScale{-0.32f, 1.f, 1.f};
// The activation frame's scale applies too: the trigger is 0.05 * 0.32 * 140 = 2.24 world units
// wide and 4 * 140 = 560 tall.
constexpr Vec2 kActivationTriggerSize{0.05f, 4.f};
constexpr float kMarkerSize = 0.05f;
// Half of kCapWidth, so the markers are centred on the left and right edges of a cap. Change the
// two together.
constexpr float kMarkerX = 0.09f;
constexpr float kCoinSize = 0.08f;
constexpr float kSubPipeX = 0.6f;
// Half the opening of the second pipe pair: its edges lie at +0.22 and -0.22, which is 0.44 * 140
// = 61.6 world units apart.
constexpr float kSubPipeGap = 0.22f;
constexpr float kLabelSize = 0.12f;

constexpr int kOrderPole = 0;
constexpr int kOrderPoleItems = 5;

struct PipeLook {
    Color pipe;
    Color markers;
};
// The pipes are built in the first entry's colour, and BuildPole copies the entries to the pole in
// this order, so index 0 there matches the template's starting look.
constexpr std::array<PipeLook, 3> kPipeLooks{{
    {palette::kGreen, palette::kGreenLight},
    {palette::kBlue, palette::Hex(0xA9D8FF)},
    {palette::kRed, palette::Hex(0xFFB3BB)},
}};

// Street blocks: 100 units of pavement, with its top at the pool's height 0 (the floor the
// character dies on), buildings behind and scenery on it.
constexpr float kBlockWidth = 100.f;
// Height of the pavement's top above the block's own origin. Whatever stands on the street adds
// half its own height to this, because boxes and sprites are placed by their centres.
constexpr float kBlockTop = 25.87f;
constexpr float kPavementHeight = 12.f;
constexpr float kPavementDepth = 260.f;
// With a depth of 260 the pavement reaches from z -230 to z 30, under the cars, the bushes and the
// trash can.
constexpr float kPavementZ = -100.f;
struct BuildingLook {
    float x;
    Vec2 size;
    Color color;
};
// The fronts cover x -45 to -15, -11 to 15 and 17 to 49, so they neither overlap nor cross the
// block's edges at -50 and 50.
constexpr std::array<BuildingLook, 3> kBuildings{{
    {-30.f, {30.f, 70.f}, palette::Hex(0xFFD6A5)},
    {2.f, {26.f, 105.f}, palette::Hex(0xC7CEEA)},
    {33.f, {32.f, 55.f}, palette::Hex(0xFFB5C2)},
}};
constexpr float kBuildingDepth = 30.f;
constexpr Vec2 kBuildingZRange{20.f, 70.f};
constexpr Vec3 kCarSize{26.f, 11.f, 12.f};
constexpr float kCarZ = -40.f;
// A car is 26 wide, so one centred at 35 ends at 48, still within the block's half width of 50.
constexpr Vec2 kCarXRange{-35.f, 35.f};
constexpr Vec3 kTrashSize{5.f, 8.f, 5.f};
constexpr Vec2 kBushSize{14.f, 9.f};
constexpr float kBushRestZ = -25.f;

// Returns a new material on each call; it is const, so holders can share it but not recolour it
// through this pointer.
std::shared_ptr<const engine::Material> Look(const Color& color) {
    return std::make_shared<engine::Material>(engine::Material{color, nullptr, true});
}

engine::BoxRenderer& AddBox(GameObject& object, Vec3 size, Vec3 center, const Color& color,
                            int order) {
    auto& box = object.AddComponent<engine::BoxRenderer>();
    box.size = size;
    box.center = center;
    box.SetColor(color);
    box.sortingOrder = order;
    return box;
}

engine::SpriteRenderer& AddSprite(engine::Host& host, GameObject& object, const char* sprite,
                                  Vec2 size, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = host.resources().Get<engine::Sprite>(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

// Tags the object that owns the collider, so a hit reports "Enemy" on that very object. `centerY`
// is the middle of the pipe in the object's own space, not its gap edge.
GameObject& AddEnemyCollider(GameObject& object, float centerY) {
    object.SetTag("Enemy");
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({kCapWidth, kPipeLength});
    collider.SetOffset({0.f, centerY});
    return object;
}

// One pipe: its shaft hangs from (`side` +1) or stands under (-1) its gap edge at local 0,
// which sits `edge` from the pipe's origin; a wider cap closes the end at the gap.
void BuildPipe(GameObject& pipe, float edge, float side, PoleObject& pole) {
    // For edge 0 and side -1 the centre is -1.5, so the shaft spans -3 to 0 and ends exactly at
    // the gap edge. The cap uses the same rule with its own height and spans -0.1 to 0.
    const float shaftCenter = edge + side * 0.5f * kPipeLength;
    auto& shaft = AddBox(pipe, {kShaftWidth, kPipeLength, kShaftWidth}, {0.f, shaftCenter, 0.f},
                         kPipeLooks[0].pipe, kOrderPole);
    GameObject& cap = pipe.CreateChild(pipe.name() + "Cap");
    cap.transform().SetLocalPosition({0.f, edge + side * 0.5f * kCapHeight, 0.f});
    auto& capBox =
        AddBox(cap, {kCapWidth, kCapHeight, kCapWidth}, Vec3(0.f), kPipeLooks[0].pipe, kOrderPole);
    // Shaft before cap, pipe after pipe, in the order BuildPipe is called: top, bottom, then the
    // second pair.
    pole.m_RendererComponents.push_back(&shaft);
    pole.m_RendererComponents.push_back(&capBox);
}

GameObject& AddMarker(GameObject& pipe, const char* name, float x, float y) {
    GameObject& marker = pipe.CreateChild(name);
    // Half a cap's depth towards the viewer puts the marker's centre on the cap's front face, so
    // half of the cube stands out of it.
    marker.transform().SetLocalPosition({x, y, -0.5f * kCapWidth});
    AddBox(marker, Vec3(kMarkerSize), Vec3(0.f), palette::kWhite, kOrderPoleItems);
    return marker;
}

engine::TextMesh& AddLabel(GameObject& parent, const char* name, Vec3 at) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(at);
    auto& text = object.AddComponent<engine::TextMesh>();
    text.characterSize = kLabelSize;
    text.sortingOrder = kOrderPoleItems;
    return text;
}

// Shared by the coin on a pole and the loose coin. It leaves the object active and unscaled: both
// callers hide it, and both coins end up 0.08 * 140 = 11.2 world units wide, through the pole's
// scale or the template's own.
GameObject& BuildCoin(engine::Host& host, GameObject& coin) {
    coin.SetTag("Cat");
    AddSprite(host, coin, sprites::kCoin, Vec2(kCoinSize), kOrderPoleItems);
    auto& trigger = coin.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize(Vec2(kCoinSize));
    trigger.SetIsTrigger(true);
    return coin;
}

void BuildPole(engine::Host& host, PoleWorldParts& parts) {
    GameObject& root = host.resources().CreateTemplate("Prefabs/Pole");
    // The tags do not follow the object names: the pole with its gap trigger is "Coin", while the
    // coin itself is tagged "Cat".
    root.SetTag("Coin");
    root.transform().SetLocalScale(Vec3(kPoleScale));
    auto& gap = root.AddComponent<engine::BoxCollider2D>();
    gap.SetSize(kGapTriggerSize);
    gap.SetIsTrigger(true);
    auto& pole = root.AddComponent<PoleObject>();
    pole.m_ColliderComponent = &gap;

    // Read from the PoleObject just added, so the component has to exist before the pipes. Each
    // pipe's gap edge is built at minus its own height, which puts both edges at the pole's y 0:
    // the gap is closed until the pipes are moved apart.
    const float top = pole.m_topPipePosition.y;
    const float bottom = pole.m_bottomPipePosition.y;
    GameObject& topPipe = root.CreateChild("topPipeObject");
    topPipe.transform().SetLocalPosition(pole.m_topPipePosition);
    BuildPipe(topPipe, -top, +1.f, pole);
    AddEnemyCollider(topPipe, -top + 0.5f * kPipeLength);
    GameObject& bottomPipe = root.CreateChild("bottomPipeObject");
    bottomPipe.transform().SetLocalPosition(pole.m_bottomPipePosition);
    BuildPipe(bottomPipe, -bottom, -1.f, pole);
    // The bottom collider and its "Enemy" tag go on a child, whereas the top pipe carries its own.
    // The child has no offset, so the centre is still given in the bottom pipe's space.
    AddEnemyCollider(bottomPipe.CreateChild("piperedbottom"), -bottom - 0.5f * kPipeLength);
    pole.m_topPipeObject = &topPipe;
    pole.m_bottomPipeObject = &bottomPipe;

    // The second pair stands 0.6 * 140 = 84 world units further along x. Here each pipe's origin
    // is its gap edge, hence edge 0 below, and the pair starts hidden.
    for (auto [name, x, gapEdge, side, field] :
         {std::tuple{"topPipeObject2", kSubPipeX, kSubPipeGap, +1.f, &pole.m_topPipeObject2},
          std::tuple{"bottomPipeObject2", kSubPipeX, -kSubPipeGap, -1.f,
                     &pole.m_bottomPipeObject2}}) {
        GameObject& pipe = root.CreateChild(name);
        pipe.transform().SetLocalPosition({x, gapEdge, 0.f});
        BuildPipe(pipe, 0.f, side, pole);
        AddEnemyCollider(pipe, side * 0.5f * kPipeLength);
        pipe.SetActive(false);
        *field = &pipe;
    }

    // Middle of each cap in its pipe's space. The markers are children of the pipes, so they
    // follow when a pipe moves.
    const float topCap = -top + 0.5f * kCapHeight;
    const float bottomCap = -bottom - 0.5f * kCapHeight;
    pole.m_objectScore1 = &AddMarker(topPipe, "objectScore1", -kMarkerX, topCap);
    pole.m_objectScore2 = &AddMarker(topPipe, "objectScore2", kMarkerX, topCap);
    pole.m_objectScore3 = &AddMarker(bottomPipe, "objectScore3", -kMarkerX, bottomCap);
    pole.m_objectScore4 = &AddMarker(bottomPipe, "objectScore4", kMarkerX, bottomCap);
    pole.m_colorScore = palette::kGold;

    GameObject& coin = topPipe.CreateChild("objectCoin");
    BuildCoin(host, coin).SetActive(false);
    pole.m_objectCoin = &coin;

    // The checker sits in a mirrored frame: a local x of 5 lands at 5 * -0.32 * 140 = -224 world
    // units, ahead of the pole. The scale stays on the frame so that the checker's own position
    // can be set in plain positive numbers.
    GameObject& frame = root.CreateChild("activationFrame");
    frame.transform().SetLocalScale(kActivationFrameScale);
    GameObject& checker = frame.CreateChild("objectActivationChecker");
    auto& activation = checker.AddComponent<engine::BoxCollider2D>();
    activation.SetSize(kActivationTriggerSize);
    activation.SetIsTrigger(true);
    checker.AddComponent<PoleActivationChecker>().m_scriptPole = &pole;
    pole.m_objectActivationChecker = &checker;

    pole.m_textMultiplier = &AddLabel(root, "textMultiplier", {0.f, 0.8f, -0.3f});
    pole.m_PositionTexts = {
        &AddLabel(topPipe, "positionTextTop", {0.f, -top + 0.3f, -0.3f}),
        &AddLabel(bottomPipe, "positionTextBottom", {0.f, -bottom - 0.3f, -0.3f})};
    GameObject& flag = topPipe.CreateChild("flagObject");
    // 0.6 above the top pipe's gap edge, 84 world units, and in front of the shaft, whose front
    // face is at z -0.07.
    flag.transform().SetLocalPosition({0.f, -top + kPipeLength * 0.2f, -0.3f});
    AddSprite(host, flag, pole_sprites::kFlag, {0.1f, 0.18f}, kOrderPoleItems);
    pole.m_flagObjects = {&flag};

    for (const PipeLook& look : kPipeLooks) {
        pole.m_PipeTextures.push_back({Look(look.pipe), look.markers});
    }
    pole.m_poleEnteredSounds = {SoundAt(host, sounds::kScore), SoundAt(host, sounds::kSuccess)};
    root.SetActive(false);
    parts.poleTemplate = &root;
}

void BuildBlock(engine::Host& host, PoleWorldParts& parts) {
    GameObject& root = host.resources().CreateTemplate("Prefabs/StageBlock");
    auto& block = root.AddComponent<StageBlock_FPS>();

    GameObject& pavement = root.CreateChild("pavement");
    pavement.SetTag("Floor");
    pavement.transform().SetLocalPosition({0.f, kBlockTop - 0.5f * kPavementHeight, kPavementZ});
    AddBox(pavement, {kBlockWidth, kPavementHeight, kPavementDepth}, Vec3(0.f),
           palette::Hex(0xB8C0D6), kOrderPole);
    pavement.AddComponent<engine::BoxCollider2D>().SetSize({kBlockWidth, kPavementHeight});

    for (size_t i = 0; i < kBuildings.size(); ++i) {
        const BuildingLook& look = kBuildings[i];
        GameObject& building = root.CreateChild("building" + std::to_string(i));
        building.transform().SetLocalPosition({look.x, kBlockTop + 0.5f * look.size.y, 40.f});
        auto& box = AddBox(building, {look.size.x, look.size.y, kBuildingDepth}, Vec3(0.f),
                           look.color, kOrderPole - 3);
        GameObject& windows = building.CreateChild("windows");
        // Just in front of the building's front face; at the same depth the two surfaces would
        // compete for the same pixels.
        windows.transform().SetLocalPosition({0.f, 0.f, -0.5f * kBuildingDepth - 0.2f});
        AddSprite(host, windows, pole_sprites::kWindows, look.size * 0.8f, kOrderPole - 3);
        // The depth range goes along with the box; the template's own z of 40 lies inside it.
        block.m_Buildings.push_back({&box, kBuildingZRange});
    }

    for (int i = 0; i < 2; ++i) {
        GameObject& car = root.CreateChild("car" + std::to_string(i));
        car.transform().SetLocalPosition(
            {i == 0 ? -20.f : 20.f, kBlockTop + 0.5f * kCarSize.y, kCarZ + 8.f * float(i)});
        // White is only the base colour of the car boxes; the three car sprites are handed to the
        // block separately below.
        block.m_Cars.push_back(&AddBox(car, kCarSize, Vec3(0.f), palette::kWhite, kOrderPole - 1));
    }
    block.m_RandomCarXPos = kCarXRange;
    for (const char* sprite :
         {pole_sprites::kCarRed, pole_sprites::kCarBlue, pole_sprites::kCarYellow}) {
        block.m_carSprites.push_back(host.resources().Get<engine::Sprite>(sprite));
    }

    GameObject& trash = root.CreateChild("trashCan");
    trash.transform().SetLocalPosition({25.9f, kBlockTop + 0.5f * kTrashSize.y, -59.4f});
    AddBox(trash, kTrashSize, Vec3(0.f), palette::kGreyDark, kOrderPole);
    block.m_TrashCan = &trash.transform();

    for (int i = 0; i < 2; ++i) {
        GameObject& bush = root.CreateChild("bush" + std::to_string(i));
        // At x -42 the bush covers -49 to -35, so it stays inside the block's left edge.
        bush.transform().SetLocalPosition(
            {i == 0 ? -42.f : 8.f, kBlockTop + 0.5f * kBushSize.y, kBushRestZ});
        AddSprite(host, bush, pole_sprites::kBush, kBushSize, kOrderPole - 1);
        block.m_adjustableObjects.push_back({0.f, &bush.transform()});
    }
    root.SetActive(false);
    parts.blockTemplate = &root;
}

void BuildCoinTemplate(engine::Host& host, PoleWorldParts& parts) {
    GameObject& coin = host.resources().CreateTemplate("Prefabs/PoleCoin");
    // The loose coin has no pole above it to inherit the scale from, so it sets the same scale
    // itself.
    coin.transform().SetLocalScale(Vec3(kPoleScale));
    BuildCoin(host, coin).SetActive(false);
    parts.coinTemplate = &coin;
}

}  // namespace

void BuildPoleTemplates(engine::Host& host, PoleWorldParts& parts) {
    BuildPole(host, parts);
    BuildBlock(host, parts);
    BuildCoinTemplate(host, parts);
}

}  // namespace scene

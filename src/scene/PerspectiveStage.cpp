// The perspective mode's stage: the mode on the shared pole world, the street it flies down
// (a road with pavements, houses on both sides, cars and walkers seen from behind), the street
// shown behind the shop, the cloud layer and a low sun that ride with the camera.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/StageBlock_FPS.h"
#include "flight/StageBlock_Generic.h"
#include "modes/KVGamescenePerspectiveMode.h"
#include "modes/fpsCloudsScript.h"
#include "scene/ModeArt.h"
#include "scene/Palette.h"
#include "scene/PoleArt.h"
#include "scene/PoleWorld.h"
#include "scene/SceneParts.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace art = mode_sprites;

const std::vector<int> kSpawnTuning{0, 1, 2, 1, 0, 2, 3, 1, 2, 0, 1, 3};
// The light by score bands; the first is the base colour, under which the sky keeps its own.
const std::vector<Color> kLightColors{palette::Hex(0xFFFFFF), palette::Hex(0xFFE2C4),
                                      palette::Hex(0xFFC7A6), palette::Hex(0xE7A6C9),
                                      palette::Hex(0x9F9CE6)};

// A street block is 100 units of street across the flight path. Blocks stand at local z
// kBlockZ, so the flight path (world z 0) runs at block z kPathZ; the street's top is at
// the block's kStreetTop (the pool's height 0, the floor the character dies on).
constexpr float kBlockWidth = 100.f;
constexpr float kStreetTop = 25.87f;
constexpr float kPathZ = -137.1f;
constexpr float kRoadHalfWidth = 40.f;
constexpr float kPavementWidth = 40.f;
constexpr float kKerb = 1.5f;
constexpr float kStreetDepth = 14.f;
constexpr Color kRoad = palette::Hex(0x5D6378);
constexpr Color kLaneMark = palette::Hex(0xF2F4FA);
constexpr Color kPavement = palette::Hex(0xC4CADB);

// Houses on both sides, each free to stand back within its range of block z.
struct HouseSpec {
    float x;
    Vec3 size;
    Color color;
    // +1 on the left of the flight, -1 on the right.
    float side;
};
constexpr std::array<HouseSpec, 4> kHouses{{
    {-25.f, {44.f, 120.f, 40.f}, palette::Hex(0xFFD6A5), 1.f},
    {25.f, {44.f, 85.f, 40.f}, palette::Hex(0xC7CEEA), 1.f},
    {-25.f, {44.f, 95.f, 40.f}, palette::Hex(0xFFB5C2), -1.f},
    {25.f, {44.f, 140.f, 40.f}, palette::Hex(0xB5EAD7), -1.f},
}};
// How far beyond the pavement a house may stand back.
constexpr Vec2 kHouseSetBack{4.f, 36.f};

// Cars drive down the two lanes; they show the look drawn for them at each reuse.
constexpr Vec3 kCarSize{6.f, 22.f, 30.f};
constexpr float kLaneOffset = 19.f;
constexpr Vec2 kCarXRange{-40.f, 40.f};
// Walkers stroll on the pavements, a little back and forth at each reuse.
constexpr Vec2 kWalkerSize{12.f, 26.f};
constexpr Vec3 kTrashSize{6.f, 10.f, 6.f};

constexpr int kOrderStreet = -3;
constexpr int kOrderProps = -1;

// The shop's street: one house between two bushes and a trash can.
constexpr Vec3 kShopHouseSize{70.f, 90.f, 50.f};
constexpr Vec2 kShopBushSize{22.f, 14.f};
const std::vector<Color> kShopHouseColors{palette::Hex(0xFFD6A5), palette::Hex(0xC7CEEA),
                                          palette::Hex(0xFFB5C2), palette::Hex(0xB5EAD7)};

// The cloud layer and the sun ride with the camera, ahead of it and above the street.
constexpr Vec3 kCloudsAt{0.f, 75.f, 260.f};
constexpr Vec2 kCloudSheet{600.f, 110.f};
constexpr float kCloudsSpeed = 4.f;
constexpr Vec3 kSunAt{150.f, 190.f, 760.f};
constexpr float kSunRange = 140.f;
constexpr int kOrderSky = -60;

std::shared_ptr<const engine::Material> Look(const Color& color) {
    return std::make_shared<engine::Material>(engine::Material{color, nullptr, true});
}

engine::BoxRenderer& AddBox(GameObject& object, Vec3 size, const Color& color, int order) {
    auto& box = object.AddComponent<engine::BoxRenderer>();
    box.size = size;
    box.SetColor(color);
    box.sortingOrder = order;
    return box;
}

GameObject& AddPart(GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& part = parent.CreateChild(name);
    part.transform().SetLocalPosition(at);
    return part;
}

// A sprite standing on the street and turned to face down the street, as the camera looks.
engine::SpriteRenderer& AddFacingSprite(engine::Host& host, GameObject& object, const char* sprite,
                                        Vec2 size) {
    object.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = host.resources().Get<engine::Sprite>(sprite);
    renderer.size = size;
    renderer.sortingOrder = kOrderProps;
    return renderer;
}

void BuildStreet(GameObject& block) {
    GameObject& road = AddPart(block, "road", {0.f, kStreetTop - 0.5f * kStreetDepth, kPathZ});
    road.SetTag("Floor");
    AddBox(road, {kBlockWidth, kStreetDepth, 2.f * kRoadHalfWidth}, kRoad, kOrderStreet);
    road.AddComponent<engine::BoxCollider2D>().SetSize({kBlockWidth, kStreetDepth});
    GameObject& mark = AddPart(block, "laneMark", {0.f, kStreetTop + 0.1f, kPathZ});
    AddBox(mark, {kBlockWidth * 0.4f, 0.2f, 2.f}, kLaneMark, kOrderStreet + 1);
    for (float side : {1.f, -1.f}) {
        const float z = kPathZ + side * (kRoadHalfWidth + 0.5f * kPavementWidth);
        GameObject& pavement = AddPart(block, side > 0.f ? "pavementLeft" : "pavementRight",
                                       {0.f, kStreetTop + kKerb - 0.5f * kStreetDepth, z});
        AddBox(pavement, {kBlockWidth, kStreetDepth, kPavementWidth}, kPavement, kOrderStreet);
    }
}

void BuildHouses(engine::Host& host, GameObject& block, StageBlock_FPS& street) {
    const auto front = host.resources().Get<engine::Sprite>(art::kHouseFront);
    for (size_t i = 0; i < kHouses.size(); ++i) {
        const HouseSpec& plan = kHouses[i];
        const float edge = kPathZ + plan.side * (kRoadHalfWidth + kPavementWidth);
        GameObject& house = AddPart(block, "house" + std::to_string(i),
                                    {plan.x, kStreetTop + 0.5f * plan.size.y, edge});
        auto& box = AddBox(house, plan.size, plan.color, kOrderStreet);
        box.material().mainTexture = front ? front->texture() : nullptr;
        const float nearZ = edge + plan.side * (kHouseSetBack.x + 0.5f * plan.size.z);
        const float farZ = edge + plan.side * (kHouseSetBack.y + 0.5f * plan.size.z);
        street.m_Buildings.push_back({&box, {nearZ, farZ}});
    }
}

void BuildTraffic(engine::Host& host, GameObject& block, StageBlock_FPS& street) {
    for (float lane : {kLaneOffset, -kLaneOffset}) {
        GameObject& car = AddPart(block, lane > 0.f ? "carLeftLane" : "carRightLane",
                                  {0.f, kStreetTop + 0.5f * kCarSize.y, kPathZ + lane});
        street.m_Cars.push_back(&AddBox(car, kCarSize, palette::kWhite, kOrderProps));
    }
    street.m_RandomCarXPos = kCarXRange;
    for (const char* sprite :
         {art::kCarBackRed, art::kCarBackBlue, art::kCarBackYellow, art::kCarBackGreen}) {
        street.m_carSprites.push_back(host.resources().Get<engine::Sprite>(sprite));
    }
    // The trash can's two places are the block's own (a pavement on either side).
    GameObject& trash = AddPart(block, "trashCan", {0.f, kStreetTop + 0.5f * kTrashSize.y, 0.f});
    AddBox(trash, kTrashSize, palette::kGreyDark, kOrderProps);
    street.m_TrashCan = &trash.transform();

    const std::array<const char*, 3> walkers{art::kPersonA, art::kPersonB, art::kPersonC};
    for (size_t i = 0; i < walkers.size(); ++i) {
        const float side = i % 2 == 0 ? 1.f : -1.f;
        const float z = kPathZ + side * (kRoadHalfWidth + 0.5f * kPavementWidth);
        GameObject& walker =
            AddPart(block, "walker" + std::to_string(i), {-30.f + 30.f * float(i), kStreetTop, z});
        AddFacingSprite(host, walker, walkers[i], kWalkerSize);
        street.m_adjustableObjects.push_back({0.f, &walker.transform()});
    }
}

const GameObject& BuildStreetBlock(engine::Host& host) {
    GameObject& block = host.resources().CreateTemplate("Prefabs/StreetBlock");
    auto& street = block.AddComponent<StageBlock_FPS>();
    BuildStreet(block);
    BuildHouses(host, block, street);
    BuildTraffic(host, block, street);
    block.SetActive(false);
    return block;
}

const GameObject& BuildShopBlock(engine::Host& host) {
    GameObject& block = host.resources().CreateTemplate("Prefabs/ShopStreetBlock");
    auto& street = block.AddComponent<StageBlock_Generic>();
    BuildStreet(block);
    GameObject& house =
        AddPart(block, "shopHouse", {0.f, kStreetTop + 0.5f * kShopHouseSize.y, kPathZ + 120.f});
    street.m_HouseObjectRenderer = &AddBox(house, kShopHouseSize, palette::kWhite, kOrderStreet);
    for (const Color& color : kShopHouseColors) {
        street.m_HouseMaterials.push_back(Look(color));
    }
    // The refresh stands each piece at its own street height: its picture is lifted onto ours.
    for (size_t i = 0; i < street.m_BlockObjects.size(); ++i) {
        GameObject& prop = AddPart(block, "shopProp" + std::to_string(i), Vec3(0.f));
        const bool trash = i == StageBlock_Generic::Trash;
        const float height = trash ? kTrashSize.y : kShopBushSize.y;
        GameObject& look =
            AddPart(prop, "look", {0.f, kStreetTop - StageBlock::kStreetY + 0.5f * height, 0.f});
        if (trash) {
            AddBox(look, kTrashSize, palette::kGreyDark, kOrderProps);
        } else {
            AddFacingSprite(host, look, pole_sprites::kBush, kShopBushSize);
        }
        street.m_BlockObjects[i] = &prop.transform();
    }
    block.SetActive(false);
    return block;
}

fpsCloudsScript* BuildSky(engine::Host& host, GameObject* camera,
                          KVGamescenePerspectiveMode& mode) {
    if (!camera) {
        return nullptr;
    }
    GameObject& sun = AddPart(*camera, "perspectiveSun", kSunAt);
    auto& glow = sun.AddComponent<engine::Light>();
    glow.type = engine::Light::Type::Spot;
    glow.range = kSunRange;
    glow.SetColor(palette::Hex(0xFFE9A8, 0.7f));
    sun.SetActive(false);
    mode.m_extraLightObj = &sun;

    GameObject& clouds = AddPart(*camera, "fpsClouds", kCloudsAt);
    auto& sheet = clouds.AddComponent<engine::SpriteRenderer>();
    sheet.sprite = host.resources().Get<engine::Sprite>(art::kCloudSheet);
    sheet.size = kCloudSheet;
    sheet.sortingOrder = kOrderSky;
    auto& layer = clouds.AddComponent<fpsCloudsScript>();
    layer.m_MoveSpeed = kCloudsSpeed;
    return &layer;
}

}  // namespace

KVGamesceneInstance& BuildPerspectiveStage(const StageContext& stage) {
    engine::Host& host = stage.host;
    auto& mode = AddPoleMode<KVGamescenePerspectiveMode>(stage, "PerspectiveMode", PoleBackdrop{},
                                                         kLightColors, kSpawnTuning);
    mode.m_prefabBlock = &BuildStreetBlock(host);
    mode.m_BlockPrefabShop = &BuildShopBlock(host);
    mode.m_CloudsParallax = BuildSky(host, stage.poleWorld.camera, mode);
    return mode;
}

}  // namespace scene

// The skins of the flying character: their records, the gift box's unlock order, and one body
// per skin. The bodies wait under one hidden holder until the flying character takes them.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/SkinRoster.h"

namespace scene {

namespace {

// The gift box hands the skins out in this order, commons first and the epic ones last; its
// first entry is skin 0, owned from the start.
constexpr int kGiftOrder[] = {0,  3,  1,  5,  8,  2,  10, 4,  6,  9,  11, 7,
                              12, 14, 16, 13, 18, 15, 17, 19, 20, 22, 21, 23};
static_assert(std::size(kGiftOrder) == skins::kSkins.size());

constexpr const char* kCollectorAchievement = "ach_collector";

ShopBird Record(engine::Host& host, const skins::SkinProfile& profile, int index) {
    ShopBird skin;
    skin.imagePortrait = host.resources().Get<engine::Sprite>(skin_sprites::Skin(index));
    skin.m_textCharacterName = profile.name;
    skin.colorTrailStart = profile.body;
    skin.colorTrailEnd = engine::Color(profile.wing.r, profile.wing.g, profile.wing.b, 0.f);
    skin.colorFeathers = profile.wing;
    skin.colorScore = profile.belly;
    skin.willFlat = profile.willFlat;
    skin.flipAnimType = profile.flap;
    skin.rarity = profile.rarity;
    return skin;
}

}  // namespace

engine::GameObject& BuildSkins(engine::Host& host, GameScene& game) {
    engine::GameObject& holder = host.scene().CreateObject("characterSkins");
    holder.SetActive(false);
    game.m_listShopBirds.clear();
    for (size_t i = 0; i < skins::kSkins.size(); ++i) {
        ShopBird skin = Record(host, skins::kSkins[i], int(i));
        engine::GameObject& body =
            host.scene().CreateObject("skinBody" + std::to_string(i), &holder);
        body.AddComponent<engine::SpriteRenderer>().sprite = skin.imagePortrait;
        body.SetActive(false);
        skin.objectCharacter = &body;
        game.m_listShopBirds.push_back(std::move(skin));
    }
    game.m_listToRandomUnlock.assign(std::begin(kGiftOrder), std::end(kGiftOrder));
    game.m_listItemsToUnlock.reserve(skins::kSkins.size());
    game.m_achievementCollector = kCollectorAchievement;
    return holder;
}

}  // namespace scene

// The skins of the flying character: their records, the gift box's unlock order, and one body
// per skin beside the character's own picture, which becomes the first skin's body.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/KVCharacter.h"
#include "scene/SceneParts.h"
#include "scene/SkinArt.h"
#include "scene/SkinRoster.h"

#include <spdlog/spdlog.h>

namespace scene {

namespace {

// The gift box hands the skins out in this order, commons first and the epic ones last; its
// first entry is skin 0, owned from the start.
constexpr int kGiftOrder[] = {0,  3,  1,  5,  8,  2,  10, 4,  6,  9,  11, 7,
                              12, 14, 16, 13, 18, 15, 17, 19, 20, 22, 21, 23};
static_assert(std::size(kGiftOrder) == skins::kSkins.size());

constexpr const char* kCollectorAchievement = "ach_collector";
// The character's own picture (the pole world's round chick) fills this much of its square;
// a skin's bird fills less of its picture, so its body is drawn larger to match.
constexpr float kCharacterPictureRadius = 0.42f;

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

void BuildSkins(engine::Host& host, GameSceneParts& game) {
    engine::GameObject* picture = host.scene().Find("objectBird");
    auto* pictureRenderer = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* character = host.scene().FindObjectOfType<KVCharacter>(true);
    if (!pictureRenderer || !character) {
        spdlog::error("Skins: no flying character to wear the skins; the skin list stays as it is");
        return;
    }
    const engine::Vec2 size =
        pictureRenderer->size * (kCharacterPictureRadius / skin_sprites::kBirdRadius);
    game.shop.m_listShopBirds.clear();
    for (size_t i = 0; i < skins::kSkins.size(); ++i) {
        ShopBird skin = Record(host, skins::kSkins[i], int(i));
        engine::GameObject& body =
            i == 0 ? *picture
                   : host.scene().CreateObject("skinBody" + std::to_string(i),
                                               picture->transform().parent()
                                                   ? &picture->transform().parent()->gameObject()
                                                   : nullptr);
        auto* renderer = body.GetComponent<engine::SpriteRenderer>();
        if (!renderer) {
            renderer = &body.AddComponent<engine::SpriteRenderer>();
            renderer->sortingOrder = pictureRenderer->sortingOrder;
            body.transform().SetLocalPosition(picture->transform().localPosition());
        }
        renderer->sprite = skin.imagePortrait;
        renderer->size = size;
        body.SetActive(i == 0);
        skin.objectCharacter = &body;
        game.shop.m_listShopBirds.push_back(std::move(skin));
    }
    if (character->m_particleSystem) {
        game.widgets.m_objectCharParticle = &character->m_particleSystem->gameObject();
    }
    game.shop.m_listToRandomUnlock.assign(std::begin(kGiftOrder), std::end(kGiftOrder));
    game.shop.m_listItemsToUnlock.reserve(skins::kSkins.size());
    game.shop.m_achievementCollector = kCollectorAchievement;
}

}  // namespace scene

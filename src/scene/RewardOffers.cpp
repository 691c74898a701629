// The reward offers: the rewards manager with every offer's look, value and timing, the reward
// button in front of the play and home screens, and the menu's gift button on the home screen.
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/RewardArt.h"
#include "scene/SceneParts.h"
#include "scene/UiBuilder.h"
#include "shop/ShopScene.h"
#include "shop/ZRewardsMgr.h"
#include "ui/ZHeartbeatAnim.h"

namespace scene {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

// In front of the play screen and the home screen (10), behind the shops and the mode list
// (12): an offer of the home screen waits under a shop opened from there.
constexpr int kRewardSortingOrder = 11;
// After a failure: under the notices (800) and the failure word, over the new-agent notice. From
// the menu: the home screen's band between the agent's description and the action button.
constexpr Vec2 kResultsPlace{360.f, 415.f};
constexpr Vec2 kMenuPlace{360.f, 320.f};
constexpr Vec2 kButtonSize{540.f, 140.f};
// The gift button's place on the home screen, right of the action button.
constexpr Vec2 kMenuButtonAt{636.f, kHomeBottomRowY};

struct OfferLook {
    ZRewardData ZRewardsMgr::*entry;
    REWARD_TYPES type;
    const char* name;
    const char* icon;
    engine::Color base;
    engine::Color highlight;
    int coins;
    int firstAfter;
    int againAfter;
};

// Seconds are of play time. Free coins and change mode do not count down: with a first wait of
// 0 they are offered once a run. Offers that leave the app pay 25 once.
using R = REWARD_TYPES;
using M = ZRewardsMgr;
// clang-format off
const OfferLook kOffers[] = {
    {&M::m_rewardWatchVideo, R::WATCHVIDEO, "WATCH A VIDEO", sprites::kIconVideo, pal::kBlue, pal::kSkyBlue, 50, 90, 120},
    {&M::m_rewardShare, R::SHARE, "SHARE", sprites::kButtonShare, pal::kBlue, pal::kSkyBlue, 0, 300, 300},
    {&M::m_rewardLikeUs, R::LIKEUS, "LIKE US", sprites::kRewardHeart, pal::kPink, pal::kRed, 25, 240, 300},
    {&M::m_rewardFollowUs, R::FOLLOWUS, "FOLLOW US", sprites::kRewardFollow, pal::kBlue, pal::kSkyBlue, 25, 420, 300},
    {&M::m_rewardSubscribe, R::SUBSCRIBE, "SUBSCRIBE", sprites::kIconVideo, pal::kRed, pal::kOrange, 25, 300, 300},
    {&M::m_rewardFollowTwitch, R::FOLLOW_TWITCH, "WATCH US LIVE", sprites::kRewardLive, pal::kPurple, pal::kPink, 25, 360, 300},
    {&M::m_rewardMoreGames, R::MOREGAMES, "MORE GAMES", sprites::kRewardGames, pal::kGreen, pal::kGreenLight, 25, 480, 300},
    {&M::m_rewardRateUs, R::RATEUS, "RATE US", sprites::kStar, pal::kGold, pal::kOrange, 25, 180, 300},
    {&M::m_rewardLeaderboard, R::LEADERBOARD, "LEADERBOARD", sprites::kRewardPodium, pal::kPurple, pal::kSkyBlue, 0, 60, 180},
    {&M::m_rewardShop, R::SHOP, "NEW SKIN", sprites::kRewardBag, pal::kOrange, pal::kSun, 0, 150, 240},
    {&M::m_rewardChangeMode, R::CHANGEMODE, "TRY A NEW MODE", sprites::kRewardModes, pal::kGreen, pal::kSun, 0, 0, 1},
    {&M::m_rewardDaily, R::FREECOINS, "FREE COINS", sprites::kIconCoins, pal::kGoldDark, pal::kGold, 10, 0, 1},
};
// clang-format on

void SetOffers(const UiBuilder& ui, ZRewardsMgr& rewards) {
    for (const OfferLook& look : kOffers) {
        ZRewardData& data = rewards.*look.entry;
        data.types = look.type;
        data.displayName = look.name;
        data.icon = ui.Sprite(look.icon);
        data.baseColor = look.base;
        data.highlightColor = look.highlight;
        data.rewardValue = look.coins;
        data.timeInitial = look.firstAfter;
        data.timeReccuring = look.againAfter;
    }
}

// The reward button: the offer's colour on a chunky face, its icon, the value line and the
// label under it. The group pops in when an offer shows and hides when pressed.
void BuildRewardButton(UiBuilder& ui, ZRewardsMgr& rewards) {
    GameObject& layer = ui.Canvas("rewardLayer", kRewardSortingOrder);
    GameObject& group = ui.Group(layer, "objectButtons", kResultsPlace, kButtonSize).gameObject();
    GameObject& button =
        ui.Group(group, "btn_reward", kButtonSize * 0.5f, kButtonSize).gameObject();
    button.AddComponent<engine::ui::Button>().onClick.AddListener(
        [] { ZRewardsMgr::instance->ActionButton(); });
    rewards.m_imageButton =
        &ui.Picture(button, "imageButton", sprites::kRewardButton, kButtonSize * 0.5f, kButtonSize);
    rewards.m_imageIcon =
        &ui.Picture(button, "imageIcon", sprites::kIconCoins, {86.f, 78.f}, {96.f, 96.f});
    rewards.m_imageIcon->preserveAspect = true;
    rewards.m_text = &ui.Label(button, "text", "", {326.f, 96.f}, {380.f, 56.f}, 44);
    rewards.m_textDisplay = &ui.Label(button, "textDisplay", "", {326.f, 46.f}, {380.f, 36.f}, 28,
                                      engine::Color(1.f, 1.f, 1.f, 0.9f));
    // Each one line, drawn smaller rather than wrapped onto the other.
    for (engine::ui::Text* line : {rewards.m_text, rewards.m_textDisplay}) {
        line->SetWrap(false);
        line->shrinkToFit = true;
    }
    rewards.m_objectButtons = &group;
    rewards.m_placeResults = kResultsPlace;
    rewards.m_placeMenu = kMenuPlace;
    group.SetActive(false);
}

void BuildMenuButton(UiBuilder& ui, GameSceneParts& game, ZRewardsMgr& rewards) {
    if (!game.widgets.m_objectHomeShop) {
        return;
    }
    GameObject& holder =
        ui.Group(*game.widgets.m_objectHomeShop, "objectMenuReward", kMenuButtonAt, {96.f, 96.f})
            .gameObject();
    engine::ui::Button& gift =
        ui.PictureButton(holder, "btn_menureward", sprites::kRewardGift, {48.f, 48.f}, {96.f, 96.f},
                         [] { GameScene::instance->ShowReward(); });
    auto& beat = gift.gameObject().AddComponent<ZHeartbeatAnim>();
    beat.scaleUp = 1.12f;
    beat.timeScale = 0.15f;
    beat.timeHeartbeat = 1.2f;
    rewards.m_objectMenuReward = &holder;
    holder.SetActive(false);
}

}  // namespace

void BuildRewardOffers(engine::Host& host, GameSceneParts& game) {
    RegisterRewardArt(host);
    UiBuilder ui(host);
    ZRewardsMgr& rewards = host.scene().CreateObject("RewardsMgr").AddComponent<ZRewardsMgr>();
    SetOffers(ui, rewards);
    BuildRewardButton(ui, rewards);
    BuildMenuButton(ui, game, rewards);
    rewards.m_audioButton = SoundAt(host, sounds::kReward);
    if (auto* shop = host.scene().FindObjectOfType<ShopScene>(true)) {
        rewards.m_objectShop = &shop->gameObject();
    }
}

}  // namespace scene

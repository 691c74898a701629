#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/services/AdNetwork.h"
#include "shop/REWARD_TYPES.h"
#include "shop/ZRewardData.h"

#include <chrono>
#include <memory>
#include <span>

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The reward offers: which one the results screen and the menu show, the one reward button
// that shows it (blinking between the offer's two colours), and what pressing it does. Each
// kind of offer waits on a countdown in seconds. Offers that send the player out of the app
// (rate, like, follow, subscribe, more games) pay when the app's focus changes afterwards and
// are then remembered under their key by update number: rate-us comes back after the next
// update of the app, the others never.
class ZRewardsMgr : public engine::Cloneable<ZRewardsMgr> {
public:
    // The manager of the running scene, set when it first becomes active.
    static ZRewardsMgr* instance;

    // Seconds the social offer just shown waits on top of its recurring time.
    static constexpr int kSocialExtraWait = 120;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kPayDelay = 0.5f;
    static constexpr float kShopOfferDelay = 2.5f;

    ZRewardsMgr() = default;
    ZRewardsMgr(const ZRewardsMgr&) = default;
    ~ZRewardsMgr() override;

    void OnStart() override;
    void Update() override;
    void OnFocus(bool focused) override;

    // The results screen's offer after a failure.
    bool WillShowRewardSuccess();
    void ShowRewardSuccess();
    // The menu's offer.
    bool WillShowReward() const;
    void ShowReward();
    // Whether the menu has an offer to show (watch video, leaderboard or change mode).
    bool MenuOfferDue() const;
    // Schedules a random skin offer on the unlock screen, 2.5 s later unless the shop is open
    // or a new run is on by then, when its countdown is due or `force` is set.
    void ShowShopButton(bool force);
    bool WillShowShopButton() const;

    // The reward button's press.
    void ActionButton();
    // Shows the skin shop panel only.
    void ShowShop();
    // Pays m_currentRewardValue half a second later, when online.
    void RewardPlayer();
    void RewardPlayerRoutine();
    void ShowRewardedVideo();
    void AdCallbackhanler(engine::ShowResult result);
    // Minutes part (0..59) of the time from now to a day after the first start.
    int GetTimeDifference();

    // Coins of a free-coins offer for a draw r in 5..24, and of a watch-video offer for a draw
    // in 40..99: the draw rounded up to the next step of 5 or 10.
    static int FreeCoinsFor(int draw);
    static int WatchVideoCoinsFor(int draw);

    // Offers (scene data).
    ZRewardData m_rewardWatchVideo;
    ZRewardData m_rewardShare;
    ZRewardData m_rewardLikeUs;
    ZRewardData m_rewardFollowUs;
    ZRewardData m_rewardSubscribe;
    ZRewardData m_rewardFollowTwitch;
    ZRewardData m_rewardMoreGames;
    ZRewardData m_rewardRateUs;
    ZRewardData m_rewardLeaderboard;
    ZRewardData m_rewardShop;
    ZRewardData m_rewardChangeMode;
    // The free-coins offer.
    ZRewardData m_rewardDaily;

    // Widgets (scene data).
    engine::GameObject* m_objectShop = nullptr;
    engine::GameObject* m_objectButtons = nullptr;
    // The menu's reward button, shown while the menu has an offer.
    engine::GameObject* m_objectMenuReward = nullptr;
    // Where the reward button stands (its anchored position) over the play screen, and over
    // the home screen while that is in front.
    engine::Vec2 m_placeResults{0.f};
    engine::Vec2 m_placeMenu{0.f};
    engine::ui::Image* m_imageButton = nullptr;
    engine::ui::Image* m_imageIcon = nullptr;
    engine::ui::Text* m_text = nullptr;
    engine::ui::Text* m_textDisplay = nullptr;
    std::shared_ptr<engine::AudioClip> m_audioButton;

    // The offer on the button.
    REWARD_TYPES m_currentRewardType = REWARD_TYPES::DAILYREWARD;
    ZRewardData m_currentRewardData;
    int m_currentRewardValue = 0;
    engine::Color m_colorBase{1.f};
    engine::Color m_colorHighlight{1.f};
    // An out-of-app offer was taken; the next focus change pays and records it.
    bool m_startInterrupt = false;
    std::chrono::local_seconds m_currentDate{};
    // The first start, from "rewardDaily".
    std::chrono::local_seconds m_loadedDate{};

    // Countdowns in seconds; due at 0 or less. The last two do not fall.
    float m_currentIncentifiedAdsTime = 0.f;
    float m_currentRateUsTime = 0.f;
    float m_currentLikeUsTime = 0.f;
    float m_currentSubscribeTime = 0.f;
    float m_currentFollowTwitchTime = 0.f;
    float m_currentMoreGamesTime = 0.f;
    float m_currentFollowUsTime = 0.f;
    float m_currentShareTime = 0.f;
    float m_currentLeaderboardTime = 0.f;
    float m_currentShopTime = 0.f;
    float m_currentChangeModeTime = 0.f;
    float m_currentFreeCoinsTime = 0.f;

private:
    struct SocialOffer;
    static std::span<const SocialOffer> SocialOffers();
    static const SocialOffer* SocialOfferOf(REWARD_TYPES type);

    void CreateKeys();
    void LoadFirstStart();
    bool SocialOfferDue(const SocialOffer& offer) const;
    const SocialOffer* DueSocialOffer() const;
    // Shows `data` on the button as an offer of kind `type`.
    void Offer(const ZRewardData& data, REWARD_TYPES type);
    void PlaceButton();
    bool HomeInFront() const;
    void ShowButton(const ZRewardData& data);
    void AnimateButton();
    void LeaveApp();
    void ReturnFromApp();
    void ShowNoInternet();
    std::chrono::local_seconds Now() const;

    float m_blinkTime = 0.f;
};

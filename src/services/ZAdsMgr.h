#pragma once

#include "app/ZSingleton.h"
#include "engine/services/AdNetwork.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

enum class BANNER_TYPE { TOP_BANNER = 0, BOTTOM_BANNER = 1 };

// The advertising service: a banner at the bottom of the screen, one interstitial kept
// loading and shown when the game asks, the one-per-run cross-promotion showing, and the tries
// counter; and the rewarded videos of the video network, by placement name. Without an advert
// network in the host nothing is ever loaded and every video fails.
class ZAdsMgr : public engine::Cloneable<ZAdsMgr, ZSingleton<ZAdsMgr>> {
public:
    // Subscribers told when a rewarded video completes; nothing raises it.
    class CompletionEvent {
    public:
        int Subscribe(std::function<void()> listener);
        void Unsubscribe(int id);

    private:
        std::mutex m_mutex;
        std::vector<std::pair<int, std::function<void()>>> m_listeners;
        int m_nextId = 1;
    };
    static CompletionEvent didCompleteRewardedVideo;
    // The rewarded-video placement of the continue and of the watch-video reward.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    void OnStart() override;

    void ShowBanner(BANNER_TYPE type);
    void HideBannerAd();
    void RequestInterstitial();
    bool IsInterstitialAvailable();
    void ShowInsterstitial();
    bool IsCrossPromotionAvailable();
    void ShowCrossPromotion();
    bool DontShowAd();
    void ShowVideoAd() { DontShowAd(); }
    void ShowRewardedVideoAds() { DontShowAd(); }
    void RequestRewardedVideoAd() {}
    bool HasRewardedVideoAd() const { return false; }
    // The video network's placement has a video loaded.
    bool IsRewardedVideoReady(const std::string& placement) const;
    // Shows the placement; `done` gets how it ended (a failure when there is no network).
    void ShowRewardedVideo(const std::string& placement,
                           std::function<void(engine::ShowResult)> done);

    int m_currentTries = 0;
    int bannerView = 0;
    int interstitial = 0;
    bool isInterstitialRequest = false;
    bool m_isCrossPromotionAvailable = true;
    // Devices registered as test devices with every interstitial request (configuration).
    std::vector<std::string> m_testDeviceIds;

private:
    engine::AdNetwork* network() const;
};

#pragma once

#include "app/ZSingleton.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
}

enum class BANNER_TYPE { TOP_BANNER = 0, BOTTOM_BANNER = 1 };

// The advertising service: a banner at the bottom of the screen, one interstitial kept
// loading and shown when the game asks, the one-per-run cross-promotion showing, and the tries
// counter. Without an advert network in the host nothing is ever loaded.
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

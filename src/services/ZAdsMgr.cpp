/*
 * Passes the game's advert requests to the host's network and remembers the handles it returns,
 * with 0 meaning none. An interstitial goes through request, loaded check and show;
 * isInterstitialRequest blocks a second request until a showing clears it. The ordinary showing
 * and the cross-promotion use up the same interstitial, but only the ordinary one requests the
 * next.
 */
#include "services/ZAdsMgr.h"

#include "app/ZGameMgr.h"
#include "engine/Host.h"
#include "engine/services/AdNetwork.h"

#include <algorithm>

ZAdsMgr::CompletionEvent ZAdsMgr::didCompleteRewardedVideo;

namespace {
constexpr int kTriesCycle = 3;
}

// The id is what Unsubscribe needs later. Ids count up from 1 under the lock, so no two
// subscribers share one.
int ZAdsMgr::CompletionEvent::Subscribe(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void ZAdsMgr::CompletionEvent::Unsubscribe(int id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ZAdsMgr::OnStart() {
    m_currentTries = 0;
    isInterstitialRequest = false;
    m_isCrossPromotionAvailable = true;
}

engine::AdNetwork* ZAdsMgr::network() const {
    return host().system<engine::AdNetwork>();
}

void ZAdsMgr::ShowBanner(BANNER_TYPE /*type*/) {
    // Always at the bottom, whatever was asked; earlier banners stay.
    if (engine::AdNetwork* ads = network()) {
        bannerView = ads->CreateBanner(ZGameMgr::instance->BANNER_URL_ANDROID);
    }
    spdlog::info("Admob : Show Banner Ad");
}

void ZAdsMgr::HideBannerAd() {
    if (engine::AdNetwork* ads = network(); ads && bannerView > 0) {
        ads->DestroyBanner(bannerView);
        // Clearing the handle makes a second hide do nothing.
        bannerView = 0;
    }
}

void ZAdsMgr::RequestInterstitial() {
    if (isInterstitialRequest) {
        return;
    }
    if (engine::AdNetwork* ads = network()) {
        interstitial =
            ads->LoadInterstitial(ZGameMgr::instance->INTERSTITIAL_URL_ANDROID, m_testDeviceIds);
    }
    isInterstitialRequest = true;
    spdlog::info("Googlez : Request Interstitial");
}

bool ZAdsMgr::IsInterstitialAvailable() {
    engine::AdNetwork* ads = network();
    if (ads && interstitial > 0 && ads->IsLoaded(interstitial)) {
        return true;
    }
    spdlog::info("Googlez : No Ad Availalbe");
    return false;
}

void ZAdsMgr::ShowInsterstitial() {
    if (!IsInterstitialAvailable()) {
        return;
    }
    // The availability check above has already proved that there is a network.
    network()->ShowInterstitial(interstitial);
    // Cleared before the request, which would otherwise return at once and leave no next
    // interstitial loading.
    isInterstitialRequest = false;
    RequestInterstitial();
    spdlog::info("Googlez : Interstititial Available Show Now");
}

bool ZAdsMgr::IsCrossPromotionAvailable() {
    return m_isCrossPromotionAvailable && IsInterstitialAvailable();
}

void ZAdsMgr::ShowCrossPromotion() {
    if (!IsCrossPromotionAvailable()) {
        return;
    }
    network()->ShowInterstitial(interstitial);
    isInterstitialRequest = false;
    // Spent until OnStart sets it again. No new interstitial is requested here, so the next one
    // waits for a call to RequestInterstitial.
    m_isCrossPromotionAvailable = false;
}

bool ZAdsMgr::IsRewardedVideoReady(const std::string& placement) const {
    const engine::AdNetwork* ads = network();
    return ads && ads->IsReady(placement);
}

void ZAdsMgr::ShowRewardedVideo(const std::string& placement,
                                std::function<void(engine::ShowResult)> done) {
    if (engine::AdNetwork* ads = network()) {
        ads->ShowRewarded(placement, std::move(done));
    } else {
        // Without a network the callback runs before this function returns, so `done` must hold a
        // callable.
        done(engine::ShowResult::Failed);
    }
}

// Calls one to three return true; the fourth returns false and resets the count, so one call in
// four lets an advert through. Asking changes the count, and ShowVideoAd and ShowRewardedVideoAds
// advance it too.
bool ZAdsMgr::DontShowAd() {
    m_currentTries += 1;
    const bool dontShow = m_currentTries <= kTriesCycle;
    if (m_currentTries > kTriesCycle) {
        m_currentTries = 0;
    }
    return dontShow;
}

#pragma once

#include "engine/services/AdNetwork.h"
#include "platformservices/HouseAdCard.h"
#include "platformservices/HouseAdCatalog.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Host;
}  // namespace engine

namespace platformservices {

// The advertising network of the desktop build: house adverts for the maker's own games from
// the arcade game list, drawn with the UI. A banner is a strip along the bottom of the screen
// that turns to the next game every few seconds; an interstitial is a full-screen card closed
// with its "X"; a rewarded video is a full-screen card with a countdown, finished when the
// countdown runs out and skipped with its skip button. Pressing the game on any of them opens
// its store page. Every advert takes a while to load and fills unless told to fail (or the
// catalog is empty). Time is the host's unscaled time, so a paused game does not stop a video;
// results reach their callbacks on the main thread, never inside the call that asked.
class HouseAds : public engine::AdNetwork {
public:
    struct Config {
        // Unscaled seconds every banner, interstitial and rewarded placement takes to load.
        float loadSeconds = 0.5f;
        // Every load ends without an advert to show.
        bool fillFails = false;
        // Length of a rewarded video, in unscaled seconds.
        float videoSeconds = 5.f;
        // A banner moves on to the next game this often.
        float bannerRotateSeconds = 10.f;
        // The rewarded placements this app is set up with: each loads when the network starts
        // and again after each showing.
        std::vector<std::string> placements{"rewardedVideo"};
        std::string gameListPath{HouseAdCatalog::kResourcePath};
    };

    static constexpr int kBannerSortingOrder = 900;
    static constexpr int kCardSortingOrder = 1000;
    static constexpr std::string_view kStorePagePrefix = "market://details?id=";

    explicit HouseAds(engine::Host& host);
    HouseAds(engine::Host& host, Config config);
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    int CreateBanner(const std::string& unitId) override;
    void DestroyBanner(int banner) override;
    int LoadInterstitial(const std::string& unitId,
                         const std::vector<std::string>& testDevices) override;
    bool IsLoaded(int interstitial) const override;
    void ShowInterstitial(int interstitial) override;
    bool IsReady(const std::string& placement) const override;
    void ShowRewarded(const std::string& placement,
                      std::function<void(engine::ShowResult)> done) override;

    void OnFrameStart(engine::Host& host) override;

    // Loads started from now on follow changes (fill failures switched on or off).
    Config& config() { return m_config; }
    const HouseAdCatalog& catalog() const { return m_catalog; }
    // The full-screen card on screen (an interstitial or a video), or null.
    HouseAdCard* card() const { return m_card; }
    // The strip of a banner once it has filled, or null.
    HouseAdCard* bannerStrip(int banner) const;

private:
    struct Banner {
        std::string unitId;
        // Until it fills, then until the next game.
        float countdown = 0.f;
        bool loading = true;
        HouseAdCard* strip = nullptr;
    };
    struct Interstitial {
        std::string unitId;
        float loadLeft = 0.f;
        bool loaded = false;
        size_t game = 0;
    };
    enum class PlacementState { Loading, Ready, NoFill, Showing };
    struct Placement {
        PlacementState state = PlacementState::Loading;
        float loadLeft = 0.f;
    };
    struct Video {
        std::string placement;
        float left = 0.f;
        std::function<void(engine::ShowResult)> done;
    };

    bool Fills() const { return !m_config.fillFails && !m_catalog.empty(); }
    size_t NextGame();
    void StartLoading(Placement& placement) const;

    void UpdateBanners(float dt);
    void UpdateInterstitials(float dt);
    void UpdatePlacements(float dt);
    void UpdateVideo(float dt);
    void RunDeferred();

    HouseAdCard& Present(HouseAdCard::Kind kind, size_t game, int sortingOrder);
    void AddFace(HouseAdCard& card, size_t game) const;
    void OpenStorePage(const std::string& bundleId);
    void OnCardDestroyed(HouseAdCard& card);
    void CloseCard();
    void CloseInterstitial();
    void EndVideo(engine::ShowResult result);
    void FailLater(std::function<void(engine::ShowResult)> done);

    engine::Host& m_host;
    Config m_config;
    HouseAdCatalog m_catalog;
    // Adverts take the games in list order; the game's own random draws stay untouched.
    size_t m_nextGame = 0;
    int m_nextHandle = 1;
    std::map<int, Banner> m_banners;
    std::map<int, Interstitial> m_interstitials;
    std::map<std::string, Placement, std::less<>> m_placements;
    HouseAdCard* m_card = nullptr;
    std::optional<Video> m_video;
    // Results that wait for the next frame.
    std::vector<std::function<void()>> m_deferred;
};

}  // namespace platformservices

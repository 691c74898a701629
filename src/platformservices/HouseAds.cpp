/*
 * Acts as an advertising network fed by a local catalog: loads are countdowns, and adverts are
 * cards put on the scene. Calls from the game set up state or open a card, and OnFrameStart moves
 * things on: deferred results, then the back key, then the timers. All adverts draw their games
 * from one shared turn, m_nextGame. At most one full-screen card is up, held in m_card, and game
 * time is held with it, so whoever clears m_card must release that hold too. Cards closed from
 * here lose their onDestroyed listeners first, which leaves OnCardDestroyed to removals by others.
 */
#include "platformservices/HouseAds.h"
#include "engine/Input.h"

#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "platformservices/HouseAdCard.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <utility>

namespace platformservices {

using engine::Color;
using engine::Host;
using engine::ShowResult;
using engine::Sprite;

namespace {

// Float time left within this counts as run out, so 30 frames of 1/60 s make half a second.
constexpr float kTimeEpsilon = 1e-4f;

// Colours of the icon blocks of games without an icon sprite, by catalog position.
const Color kAccents[] = {
    {0.93f, 0.36f, 0.29f, 1.f}, {0.96f, 0.66f, 0.18f, 1.f}, {0.33f, 0.72f, 0.38f, 1.f},
    {0.2f, 0.6f, 0.86f, 1.f},   {0.56f, 0.4f, 0.84f, 1.f},  {0.9f, 0.38f, 0.64f, 1.f},
    {0.16f, 0.7f, 0.68f, 1.f},  {0.5f, 0.55f, 0.62f, 1.f},
};

// Takes dt off the caller's timer at each call, so callers test their state first and let the
// short-circuit keep finished timers from running.
bool RunsOut(float& left, float dt) {
    left -= dt;
    return left <= kTimeEpsilon;
}

}  // namespace

HouseAds::HouseAds(Host& host) : HouseAds(host, Config{}) {}

// The catalog is loaded with m_config, so m_config has to stay declared before it. The list is
// read once, here: changing gameListPath through config() later has no effect.
HouseAds::HouseAds(Host& host, Config config)
    : m_host(host),
      m_config(std::move(config)),
      m_catalog(HouseAdCatalog::Load(host.resources(), m_config.gameListPath,
                                     host.platform().applicationId())) {
    for (const std::string& name : m_config.placements) {
        StartLoading(m_placements[name]);
    }
}

// Needs a catalog that is not empty, or the remainder divides by zero; callers come here after
// Fills() or with a placement that Fills() made ready. With three games the turn runs 0, 1, 2, 0.
size_t HouseAds::NextGame() {
    const size_t game = m_nextGame;
    m_nextGame = (m_nextGame + 1) % m_catalog.size();
    return game;
}

void HouseAds::StartLoading(Placement& placement) const {
    placement.state = PlacementState::Loading;
    placement.loadLeft = m_config.loadSeconds;
}

// Nothing is drawn yet: UpdateBanners puts up the strip once the countdown ends. Banners and
// interstitials share one run of handle numbers.
int HouseAds::CreateBanner(const std::string& unitId) {
    const int handle = m_nextHandle++;
    m_banners[handle] = Banner{.unitId = unitId, .countdown = m_config.loadSeconds};
    return handle;
}

void HouseAds::DestroyBanner(int banner) {
    const auto it = m_banners.find(banner);
    if (it == m_banners.end()) {
        return;
    }
    if (HouseAdCard* strip = it->second.strip) {
        strip->onDestroyed.RemoveAllListeners();
        strip->Close();
    }
    m_banners.erase(it);
    spdlog::info("HouseAds: banner {} closed", banner);
}

int HouseAds::LoadInterstitial(const std::string& unitId,
                               const std::vector<std::string>& /*testDevices*/) {
    const int handle = m_nextHandle++;
    m_interstitials[handle] = Interstitial{.unitId = unitId, .loadLeft = m_config.loadSeconds};
    return handle;
}

bool HouseAds::IsLoaded(int interstitial) const {
    const auto it = m_interstitials.find(interstitial);
    return it != m_interstitials.end() && it->second.loaded;
}

void HouseAds::ShowInterstitial(int interstitial) {
    const auto it = m_interstitials.find(interstitial);
    if (it == m_interstitials.end() || !it->second.loaded) {
        spdlog::warn("HouseAds: interstitial {} is not loaded", interstitial);
        return;
    }
    // The interstitial stays loaded here, so it can be shown once the other card is gone.
    if (m_card) {
        spdlog::warn("HouseAds: interstitial {} not shown: a full-screen advert is on screen",
                     interstitial);
        return;
    }
    // Copied out because erasing the entry ends it. An interstitial shows once: from here on its
    // handle counts as not loaded.
    const size_t game = it->second.game;
    m_interstitials.erase(it);
    HouseAdCard& card = Present(HouseAdCard::Kind::Interstitial, game, kCardSortingOrder);
    card.closeButton()->onClick.AddListener([this] { CloseInterstitial(); });
    spdlog::info("HouseAds: interstitial {} shows {}", interstitial, m_catalog.games()[game].title);
}

bool HouseAds::IsReady(const std::string& placement) const {
    const auto it = m_placements.find(placement);
    return it != m_placements.end() && it->second.state == PlacementState::Ready;
}

void HouseAds::ShowRewarded(const std::string& placement, std::function<void(ShowResult)> done) {
    const auto it = m_placements.find(placement);
    if (it == m_placements.end()) {
        spdlog::warn("HouseAds: no rewarded placement '{}'", placement);
        FailLater(std::move(done));
        return;
    }
    // Tested before readiness, so a ready placement stays ready for another try. Each refusal is
    // answered through FailLater, not inside this call.
    if (m_card) {
        spdlog::warn("HouseAds: rewarded video '{}' not shown: a full-screen advert is on screen",
                     placement);
        FailLater(std::move(done));
        return;
    }
    if (it->second.state != PlacementState::Ready) {
        spdlog::warn("HouseAds: rewarded placement '{}' is not ready", placement);
        // A placement that found nothing tries again, for a later showing.
        if (it->second.state == PlacementState::NoFill) {
            StartLoading(it->second);
        }
        FailLater(std::move(done));
        return;
    }
    it->second.state = PlacementState::Showing;
    const size_t game = NextGame();
    HouseAdCard& card = Present(HouseAdCard::Kind::Video, game, kCardSortingOrder);
    card.closeButton()->onClick.AddListener([this] { EndVideo(ShowResult::Skipped); });
    card.ShowCountdown(static_cast<int>(std::ceil(m_config.videoSeconds)));
    m_video = Video{.placement = placement, .left = m_config.videoSeconds, .done = std::move(done)};
    spdlog::info("HouseAds: rewarded video '{}' shows {}", placement,
                 m_catalog.games()[game].title);
}

HouseAdCard* HouseAds::bannerStrip(int banner) const {
    const auto it = m_banners.find(banner);
    return it == m_banners.end() ? nullptr : it->second.strip;
}

void HouseAds::OnFrameStart(Host& host) {
    // Results queued since the last frame go out before anything moves on. The back key comes
    // before the timers, so a video skipped in the very frame it would have ended counts as
    // skipped.
    RunDeferred();
    // A full-screen card takes the back key as its close or skip button.
    if (m_card && host.input().ConsumeKeyDown("escape")) {
        if (m_video) {
            EndVideo(ShowResult::Skipped);
        } else {
            CloseInterstitial();
        }
    }
    const float dt = host.time().unscaledDeltaTime;
    UpdateBanners(dt);
    UpdateInterstitials(dt);
    UpdatePlacements(dt);
    UpdateVideo(dt);
}

// One countdown serves two uses: first the load, then the time to the next turn. A banner without
// a fill is neither loading nor has a strip, so it stays idle until destroyed.
void HouseAds::UpdateBanners(float dt) {
    for (auto& [handle, banner] : m_banners) {
        if (banner.loading && RunsOut(banner.countdown, dt)) {
            banner.loading = false;
            if (!Fills()) {
                spdlog::warn("HouseAds: no fill for banner {}", banner.unitId);
                continue;
            }
            // Every game gets its face now, so turning to the next one costs nothing.
            const size_t first = NextGame();
            HouseAdCard& strip = Present(HouseAdCard::Kind::Banner, first, kBannerSortingOrder);
            // The faces start at this banner's game and wrap round: with three games and first at
            // 2, the order is 2, 0, 1. The shared turn moves on by one, not by the whole catalog.
            for (size_t i = 1; i < m_catalog.size(); ++i) {
                AddFace(strip, (first + i) % m_catalog.size());
            }
            banner.strip = &strip;
            banner.countdown = m_config.bannerRotateSeconds;
            spdlog::info("HouseAds: banner {} shows {}", handle, m_catalog.games()[first].title);
        } else if (banner.strip && RunsOut(banner.countdown, dt)) {
            banner.strip->ShowFace((banner.strip->shownFace() + 1) % banner.strip->faceCount());
            // Added, not set, so an overshoot is carried over: at -0.01 s left, a 10 s turn starts
            // with 9.99 s and the rhythm does not drift.
            banner.countdown += m_config.bannerRotateSeconds;
        }
    }
}

// The game is chosen at the fill, not at the showing. An advert without a fill is dropped, and its
// handle then answers as not loaded.
void HouseAds::UpdateInterstitials(float dt) {
    for (auto it = m_interstitials.begin(); it != m_interstitials.end();) {
        Interstitial& ad = it->second;
        if (ad.loaded || !RunsOut(ad.loadLeft, dt)) {
            ++it;
        } else if (Fills()) {
            ad.loaded = true;
            ad.game = NextGame();
            ++it;
        } else {
            spdlog::warn("HouseAds: no fill for interstitial {}", ad.unitId);
            it = m_interstitials.erase(it);
        }
    }
}

// Ready and NoFill last until ShowRewarded acts on them; a placement without a fill is not retried
// by itself.
void HouseAds::UpdatePlacements(float dt) {
    for (auto& [name, placement] : m_placements) {
        if (placement.state != PlacementState::Loading || !RunsOut(placement.loadLeft, dt)) {
            continue;
        }
        if (Fills()) {
            placement.state = PlacementState::Ready;
        } else {
            placement.state = PlacementState::NoFill;
            spdlog::warn("HouseAds: no fill for rewarded placement '{}'", name);
        }
    }
}

void HouseAds::UpdateVideo(float dt) {
    if (!m_video) {
        return;
    }
    if (RunsOut(m_video->left, dt)) {
        EndVideo(ShowResult::Finished);
    } else if (m_card) {
        // Whole seconds, rounded up: 3.2 s left shows 4. Taking off the epsilon keeps float
        // residue such as 4.00001 from showing 5. RunsOut has just found more than the epsilon
        // left, so the number is at least 1.
        m_card->ShowCountdown(static_cast<int>(std::ceil(m_video->left - kTimeEpsilon)));
    }
}

void HouseAds::RunDeferred() {
    // Swapped out first because a callback may queue another result: that one goes to the fresh
    // list and waits for the next frame, and the list being walked does not change.
    std::vector<std::function<void()>> due;
    due.swap(m_deferred);
    for (const auto& call : due) {
        call();
    }
}

// Builds and wires a card, leaving the close button to the callers. For a full-screen kind m_card
// must be null on entry, as it is overwritten here.
HouseAdCard& HouseAds::Present(HouseAdCard::Kind kind, size_t game, int sortingOrder) {
    HouseAdCard& card = HouseAdCard::Create(m_host.scene(), kind, sortingOrder);
    AddFace(card, game);
    card.onDestroyed.AddListener([this, &card] { OnCardDestroyed(card); });
    if (kind == HouseAdCard::Kind::Banner) {
        card.gameButton().onClick.AddListener([this, &card] { OpenStorePage(card.bundleId()); });
        return card;
    }
    // A full-screen card opens the store once: taps that follow the first are the player
    // coming back, not asking again.
    card.gameButton().onClick.AddListener([this, &card, opened = false]() mutable {
        if (!std::exchange(opened, true)) {
            OpenStorePage(card.bundleId());
        }
    });
    // It stops the game behind it, as a phone does while an advert's own screen is in front:
    // game time stands still until the card is gone.
    m_card = &card;
    // Paired with ReleaseGameTime in CloseCard and OnCardDestroyed; a path that drops m_card
    // without it would leave the game standing still.
    m_host.HoldGameTime(this);
    return card;
}

// The accent goes by catalog position and repeats after eight: index 9 gets the second colour.
void HouseAds::AddFace(HouseAdCard& card, size_t game) const {
    const HouseAdCatalog::Game& shown = m_catalog.games()[game];
    const std::string iconPath = std::string(HouseAdCatalog::kIconFolder) + shown.gameName;
    card.AddGame(shown, kAccents[game % std::size(kAccents)],
                 m_host.resources().Get<Sprite>(iconPath, /*logMiss=*/false));
}

void HouseAds::OpenStorePage(const std::string& bundleId) {
    spdlog::info("HouseAds: store page of {}", bundleId);
    m_host.platform().OpenURL(std::string(kStorePagePrefix) + bundleId);
}

// Someone else took a card off the screen (the application quitting, say): forget it, and
// drop a video's result, as its listener may be going away too.
void HouseAds::OnCardDestroyed(HouseAdCard& card) {
    for (auto& [handle, banner] : m_banners) {
        if (banner.strip == &card) {
            banner.strip = nullptr;
        }
    }
    if (m_card == &card) {
        m_card = nullptr;
        m_host.ReleaseGameTime(this);
        if (m_video) {
            spdlog::info("HouseAds: rewarded video '{}' removed", m_video->placement);
            m_video.reset();
        }
    }
}

// With the listeners gone, this does OnCardDestroyed's part itself: forget the card and let game
// time go. Without a card it does nothing, so the hold is not released twice.
void HouseAds::CloseCard() {
    if (m_card) {
        m_card->onDestroyed.RemoveAllListeners();
        m_card->Close();
        m_card = nullptr;
        m_host.ReleaseGameTime(this);
    }
}

void HouseAds::CloseInterstitial() {
    CloseCard();
    spdlog::info("HouseAds: interstitial closed");
}

// Ends a video that ran out or was skipped. A second call finds m_video empty and returns, so the
// callback gets one result at most.
void HouseAds::EndVideo(ShowResult result) {
    if (!m_video) {
        return;
    }
    // Moved out and cleared early, with the callback left to the end: by then the card is gone,
    // game time is released and the placement is loading again, so the callback finds settled
    // state if it calls back into this class.
    Video video = std::move(*m_video);
    m_video.reset();
    CloseCard();
    if (const auto it = m_placements.find(video.placement); it != m_placements.end()) {
        StartLoading(it->second);
    }
    spdlog::info("HouseAds: rewarded video '{}' {}", video.placement,
                 result == ShowResult::Finished ? "finished" : "skipped");
    if (video.done) {
        video.done(result);
    }
}

void HouseAds::FailLater(std::function<void(ShowResult)> done) {
    if (done) {
        m_deferred.push_back([done = std::move(done)] { done(ShowResult::Failed); });
    }
}

}  // namespace platformservices

/*
 * Runs the arcade panel, from loading its game list to sliding it in and out. The first successful
 * Initialize reads the catalog, makes one button per listed game and asks the store about the
 * games not installed; later openings only refresh what is installed. OrvoGameList and
 * OrvoGameListBtn run in parallel by index, which the refresh and the store answers rely on.
 * m_isInteractable is off during a slide and holds back both closing and launching.
 */
#include "arcade/ZOrvoCade.h"

#include "app/ZAudioMgr.h"
#include "app/ZGameMgr.h"
#include "arcade/OrvoCadeBtn.h"
#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "shop/HomeShopScene.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <algorithm>

namespace {

void SetInHome(bool inHome) {
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = inHome;
    }
}

// Moves a rect's upper-right corner to `offset` from its anchors' corner, keeping the
// lower-left one where it is.
void SetUpperRightOffset(engine::ui::RectTransform& rect, engine::Vec2 offset) {
    const engine::Vec2 current = rect.anchoredPosition() + rect.sizeDelta * (1.f - rect.pivot);
    const engine::Vec2 change = offset - current;
    // Growing by the change moves both corners about the pivot, and the shift below puts the
    // lower-left one back. With pivot 0.5, position 0 and sizeDelta 0, an offset of -80 in y gives
    // sizeDelta -80 and position -40: the upper edge is at -80 and the lower one still at 0.
    rect.sizeDelta += change;
    rect.SetAnchoredPosition(rect.anchoredPosition() + change * rect.pivot);
}

}  // namespace

void ZOrvoCade::OnCreate() {
    SetRaycasterEnabled(false);
    SetPanelEnabled(false);
}

void ZOrvoCade::Initialize() {
    SetPanelEnabled(true);
    Play(audioButton);
    if (!m_isInit) {
        // On failure m_isInit stays false, so the next opening tries to load the list again.
        if (!InitGamesList()) {
            SetPanelEnabled(false);
            return;
        }
        // Done on the first successful opening only: the top bar moves relative to where it is, so
        // a repeat would push it further down.
        if (ZGameMgr::instance && ZGameMgr::instance->safeArea.hasNotch) {
            MoveBelowNotch(ZGameMgr::instance->safeArea.notchOffset);
        }
        m_isInit = true;
    } else {
        RefreshInstalledGames();
    }
    SetRaycasterEnabled(true);
    if (m_ScrollRect) {
        m_ScrollRect->SetVerticalNormalizedPosition(1.f);
    }
    if (Text_totalGamesDownload) {
        // The list counts this game too; an empty list shows 0/0.
        const int total = std::max(int(m_GamesJsonData.listLength()) - 1, 0);
        Text_totalGamesDownload->SetText(fmt::format("{0}/{1}", TotalAppsInstalled, total));
    }
    if (FeaturedGame) {
        // A list without a featured game leaves its place empty.
        const bool featured = !currentFeatured.BundleId.empty();
        FeaturedGame->gameObject().SetActive(featured);
        if (featured) {
            FeaturedGame->Initialize(currentFeatured);
        }
    }
    // A closing sequence still waiting would otherwise hide the panel just opened.
    m_transition.Stop();
    m_transition = host().routines().Start(*this, PanelTransitionSequence(true));
}

void ZOrvoCade::ButtonCallback(int _getIndex) {
    // Index 0 is the close button; other indices do nothing.
    if (_getIndex != 0 || !m_isInteractable) {
        return;
    }
    Play(audioCloseBtn);
    m_transition.Stop();
    m_transition = host().routines().Start(*this, PanelTransitionSequence(false));
}

void ZOrvoCade::LoadApp(const std::string& p_bundleID) {
    if (!m_isInteractable) {
        return;
    }
    engine::platform::Platform& platform = host().platform();
    if (IsAppInstalled(p_bundleID)) {
        platform.Launch(p_bundleID);
    } else {
        platform.OpenURL(kMarketPrefix + p_bundleID);
    }
    if (GameScene::instance) {
        GameScene::instance->ShowHomeShop();
    }
    // The panel vanishes at once here, without the closing slide.
    SetRaycasterEnabled(false);
    SetPanelEnabled(false);
}

bool ZOrvoCade::IsAppInstalled(const std::string& p_bundleID) {
    return host().platform().IsInstalled(p_bundleID);
}

void ZOrvoCade::RefreshInstalledGames() {
    spdlog::info("Refresh!");
    if (!currentFeatured.BundleId.empty()) {
        // Only the data changes here; Initialize passes it to the featured card afterwards.
        currentFeatured.isInstalled = IsAppInstalled(currentFeatured.BundleId);
    }
    for (OrvocadeData& game : OrvoGameList) {
        game.isInstalled = IsAppInstalled(game.BundleId);
    }
    // There can be fewer buttons than games when MakeButtons gave up early, hence both bounds.
    for (size_t i = 0; i < OrvoGameListBtn.size() && i < OrvoGameList.size(); ++i) {
        OrvoGameListBtn[i]->data.isInstalled = OrvoGameList[i].isInstalled;
        OrvoGameListBtn[i]->RefreshGameButtonData();
    }
}

bool ZOrvoCade::InitGamesList() {
    if (PrefabBtn) {
        PrefabBtn->SetActive(false);
    }
    m_GamesJsonData = platformservices::HouseAdCatalog::Load(
        host().resources(), platformservices::HouseAdCatalog::kResourcePath,
        host().platform().applicationId(), platformservices::HouseAdCatalog::Unavailable::Keep);
    if (!m_GamesJsonData.readable()) {
        // The catalog has said why in its error line.
        spdlog::info("OrvoCade: no game list; the arcade stays closed");
        // Leaving before ReadGames means a later retry does not add games twice.
        return false;
    }
    ReadGames();
    MakeButtons();
    for (size_t i = 0; i < OrvoGameListBtn.size(); ++i) {
        OrvoGameListBtn[i]->Initialize(OrvoGameList[i]);
        // The answers come later and in any order, so each check carries the index of its game.
        // Installed games need no check.
        if (!OrvoGameList[i].isInstalled) {
            host().routines().Start(*this,
                                    CheckIfAppExistsInAppstore(OrvoGameList[i].BundleId, int(i)));
        }
    }
    return true;
}

void ZOrvoCade::ReadGames() {
    for (const platformservices::HouseAdCatalog::Game& game : m_GamesJsonData.games()) {
        const bool installed = IsAppInstalled(game.bundleId);
        OrvocadeData listed(game.bundleId, game.gameName, installed, game.tag);
        listed.Title = game.title;
        TotalAppsInstalled += installed ? 1 : 0;
        // The featured game has its own card and stays out of the button list; if several carry
        // the tag, the last one wins. It still counts towards the installed total above.
        if (game.tag == kTagFeatured) {
            currentFeatured = std::move(listed);
        } else {
            OrvoGameList.push_back(std::move(listed));
        }
    }
}

void ZOrvoCade::MakeButtons() {
    if (!PrefabBtn || !GameListCanvas) {
        spdlog::error("OrvoCade: no game button template or list to put the buttons in");
        return;
    }
    for (const OrvocadeData& game : OrvoGameList) {
        engine::GameObject& copy = scene().Instantiate(*PrefabBtn, GameListCanvas);
        // The template was made inactive in InitGamesList, so its copies have to be switched on.
        copy.SetActive(true);
        OrvoCadeBtn* button = copy.GetComponent<OrvoCadeBtn>();
        if (!button) {
            spdlog::error("OrvoCade: the game button template has no OrvoCadeBtn");
            scene().Destroy(copy);
            // Every copy comes from the same template, so the rest would fail in the same way.
            return;
        }
        button->Initialize(game);
        OrvoGameListBtn.push_back(button);
    }
}

// The id is taken by value because the routine goes on after the caller has returned, and a
// reference might not outlive the wait.
engine::Routine ZOrvoCade::CheckIfAppExistsInAppstore(std::string bundleId, int idx) {
    const std::string url = StorePageUrl(bundleId);
    const engine::platform::HttpResponse response = co_await engine::WebRequest(url);
    spdlog::info("response: {}_{}_{}", response.status, url, idx);
    constexpr int kNotFound = 404;
    // Only a 404 marks the game as not available. Any other status, 200 and 500 alike, sets -1,
    // which leaves the button pressable and its badge style unchanged.
    ChangeGameValue(idx, response.status == kNotFound ? kTagNotAvailable : -1, bundleId);
}

void ZOrvoCade::ChangeGameValue(int p_idx, int p_tag, const std::string& bundleId) {
    if (p_idx < 0 || size_t(p_idx) >= OrvoGameList.size() ||
        size_t(p_idx) >= OrvoGameListBtn.size()) {
        spdlog::warn("OrvoCade: no game {} ({}) to change", p_idx, bundleId);
        return;
    }
    OrvoGameList[size_t(p_idx)].Tag = p_tag;
    // Initialize takes its own copy, so the list entry stays whole for later refreshes.
    OrvoGameListBtn[size_t(p_idx)]->Initialize(OrvoGameList[size_t(p_idx)]);
}

// Slides GameRoot between -kSlideDistance and 0 in local y, upwards when opening. When closing,
// the panel is hidden only after the wait, so that the slide can be seen.
engine::Routine ZOrvoCade::PanelTransitionSequence(bool _toTransitionIn) {
    SetInHome(true);
    m_isInteractable = false;
    if (GameRoot) {
        engine::Transform& root = GameRoot->transform();
        engine::Vec3 start = root.localPosition();
        start.y = _toTransitionIn ? -kSlideDistance : 0.f;
        root.SetLocalPosition(start);
        // An earlier slide still running would fight the new one over the same position.
        host().tweens().Cancel(*GameRoot);
        host()
            .tweens()
            .MoveLocalY(*GameRoot, _toTransitionIn ? 0.f : -kSlideDistance, kSlideSeconds)
            .SetEase(engine::Ease::InOutQuart);
    }
    // This wait is not tied to the slide itself: were kSettleSeconds shorter than kSlideSeconds, a
    // closing panel would disappear midway.
    co_await engine::Wait(kSettleSeconds);
    if (_toTransitionIn) {
        m_isInteractable = true;
    } else {
        SetInHome(false);
        SetRaycasterEnabled(false);
        SetPanelEnabled(false);
    }
}

bool ZOrvoCade::PanelEnabled() const {
    // The blocker stands for the whole panel, since SetPanelEnabled switches it together with
    // GameRoot; without a blocker the answer is false.
    return m_RaycastBlockerObj && m_RaycastBlockerObj->activeSelf();
}

void ZOrvoCade::SetPanelEnabled(bool enabled) {
    if (m_RaycastBlockerObj) {
        m_RaycastBlockerObj->SetActive(enabled);
    }
    if (GameRoot) {
        GameRoot->SetActive(enabled);
    }
}

std::string ZOrvoCade::StorePageUrl(const std::string& bundleId) const {
    // The host comes from the catalog, so the list must be loaded before this is called.
    return m_GamesJsonData.storePageHost() + kStorePagePath + bundleId;
}

void ZOrvoCade::MoveBelowNotch(float offset) {
    if (m_TopBarRect) {
        m_TopBarRect->SetAnchoredPosition(m_TopBarRect->anchoredPosition() -
                                          engine::Vec2(0.f, offset));
    }
    if (m_GamesRegionRect) {
        // The region's top edge comes down by the same amount while its bottom stays, so the list
        // gets shorter instead of sliding off the lower end. Unlike the bar's move, this sets an
        // absolute offset.
        SetUpperRightOffset(*m_GamesRegionRect, {0.f, -offset});
    }
}

void ZOrvoCade::SetRaycasterEnabled(bool enabled) {
    if (m_GraphicRaycaster) {
        m_GraphicRaycaster->SetEnabled(enabled);
    }
}

void ZOrvoCade::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A clip that was not assigned is simply silent, and the audio manager is not asked for.
    if (clip) {
        ZAudioMgr::Instance()->PlaySFX(clip);
    }
}

#pragma once

#include "app/ZSingleton.h"
#include "arcade/OrvocadeData.h"
#include "arcade/TagProperties.h"
#include "engine/Routine.h"
#include "platformservices/HouseAdCatalog.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
namespace ui {
class RectTransform;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class OrvoCadeBtn;

// The arcade: a full-screen panel of the maker's other games that slides up from below. It
// lists the game list resource once, marks and counts the installed games, checks in the
// background whether each other game is still on the store, and on a press launches the game
// or opens its store page.
class ZOrvoCade : public engine::Cloneable<ZOrvoCade, ZSingleton<ZOrvoCade>> {
public:
    static constexpr int kTagFeatured = 0;
    static constexpr int kTagNotAvailable = platformservices::HouseAdCatalog::kTagNotAvailable;
    static constexpr float kSlideDistance = 750.f;
    static constexpr float kSlideSeconds = 0.5f;
    // Presses wait this long after a slide starts.
    static constexpr float kSettleSeconds = 0.35f;
    static constexpr const char* kMarketPrefix = "market://details?id=";
    static constexpr const char* kStorePagePath = "/store/apps/details?id=";

    void OnCreate() override;

    // Opens the panel; the list is built on the first open, refreshed on later ones.
    void Initialize();
    // 0 closes the panel (its close button and the back key).
    void ButtonCallback(int _getIndex);
    // Launches an installed game or opens its store page, then shows the home screen.
    void LoadApp(const std::string& p_bundleID);
    bool IsAppInstalled(const std::string& p_bundleID);
    void RefreshInstalledGames();
    // Reads the game list and makes the buttons; false (with an error) when the list cannot
    // be read.
    bool InitGamesList();
    void ChangeGameValue(int p_idx, int p_tag, const std::string& bundleId);
    engine::Routine CheckIfAppExistsInAppstore(std::string bundleId, int idx);
    engine::Routine PanelTransitionSequence(bool _toTransitionIn);

    const std::vector<::TagProperties>& TagProperties() const { return m_TagProperties; }
    bool isInteractable() const { return m_isInteractable; }
    // The panel is shown while its input blocker is.
    bool PanelEnabled() const;
    void SetPanelEnabled(bool enabled);
    bool IsAppAvailable() const { return true; }
    // The store's public page of a game, checked for its existence; the store's host is a
    // setting of the game list.
    std::string StorePageUrl(const std::string& bundleId) const;

    std::vector<OrvocadeData> OrvoGameList;
    std::vector<OrvoCadeBtn*> OrvoGameListBtn;
    OrvocadeData currentFeatured;
    platformservices::HouseAdCatalog m_GamesJsonData;
    int TotalAppsInstalled = 0;
    bool m_isInit = false;
    bool m_isInteractable = false;

    // Scene data.
    std::shared_ptr<engine::AudioClip> audioButton;
    std::shared_ptr<engine::AudioClip> audioCloseBtn;
    engine::GameObject* GameRoot = nullptr;
    engine::GameObject* m_RaycastBlockerObj = nullptr;
    engine::GameObject* GameListCanvas = nullptr;
    engine::GameObject* PrefabBtn = nullptr;
    OrvoCadeBtn* FeaturedGame = nullptr;
    engine::ui::Text* Text_totalGamesDownload = nullptr;
    // What lets the panel take presses (its canvas).
    engine::Behaviour* m_GraphicRaycaster = nullptr;
    engine::ui::ScrollView* m_ScrollRect = nullptr;
    engine::ui::RectTransform* m_TopBarRect = nullptr;
    engine::ui::RectTransform* m_GamesRegionRect = nullptr;
    std::vector<::TagProperties> m_TagProperties;

private:
    void ReadGames();
    void MakeButtons();
    void MoveBelowNotch(float offset);
    void SetRaycasterEnabled(bool enabled);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::RoutineHandle m_transition;
};

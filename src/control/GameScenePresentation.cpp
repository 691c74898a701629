#include "control/GameScene.h"

#include "app/ZCameraMgr.h"
#include "app/ZGameMgr.h"
#include "arcade/ZOrvoCade.h"
#include "control/GameSceneSupport.h"
#include "control/KVGamesceneInstance.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "shop/CasinoShop.h"
#include "shop/HomeShopScene.h"
#include "shop/ZUnlockManager.h"

// Screens and presentation: the home screen, resuming and the colours.

using namespace gamescene;

void GameScene::ShowHomeShop() {
    m_isInGame = false;
    Show(m_widgets.m_objectHomeShop, true);
    if (HomeShopScene::instance) {
        HomeShopScene::instance->m_isInHome = true;
    }
    PlaySound(m_sounds.m_audioButton);
    // Home from play with coins enough for a skin: the unlock offer's badge calls out.
    Show(m_widgets.m_objectReadyUnlock, false);
    if (CanAffordShopPrice() && HasUnownedSkin()) {
        ShowShopAvailable();
    }
}

bool GameScene::PlayIsCovered() const {
    const auto open = [](const engine::GameObject* screen) {
        return screen && screen->activeInHierarchy();
    };
    const ZUnlockManager* unlock = ZUnlockManager::Instance();
    return (HomeShopScene::instance && HomeShopScene::instance->m_isInHome) ||
           open(m_widgets.m_objectModeSelect) || open(m_widgets.m_objectShop) ||
           (CasinoShop::instance && open(&CasinoShop::instance->gameObject())) ||
           (unlock && open(unlock->m_rootUnlock));
}

void GameScene::PlayFromHomeShop() {
    Show(m_widgets.m_objectHomeShop, false);
}

void GameScene::ShowShopFromAuto() {
    if (m_widgets.m_rendererTutorial) {
        m_widgets.m_rendererTutorial->gameObject().SetActive(false);
    }
    // The last agent may have been bought while the notice showed: the home screen then stays
    // on the agent it shows.
    HomeShopScene* home = HomeShopScene::instance;
    if (!EveryAgentUnlocked()) {
        home->m_currentCharIndex = home->GetCurrentAgentUnlocked();
    }
    home->UpdateChar();
    ShowHomeShop();
}

void GameScene::Resume() {
    ZGameMgr::instance->Resume();
    PlaySound(m_sounds.m_audioButton);
}

void GameScene::UpdateColor() {
    if (m_look.m_listColorBG.empty() || !ZCameraMgr::instance) {
        return;
    }
    // The level colours are the jump mode's skies; a pole mode paints its own at set-up.
    if (m_modes.m_scriptGamesceneInstance && !ActiveMode().ScoreEndsAttempt()) {
        return;
    }
    const int entry = m_progress.m_currentLevel > 0
                          ? m_progress.m_currentLevel % int(m_look.m_listColorBG.size())
                          : 0;
    if (auto* camera = ZCameraMgr::instance->gameObject().GetComponent<engine::Camera>()) {
        camera->backgroundColor = m_look.m_listColorBG[entry];
    }
}

// Services ---------------------------------------------------------------------------------

void GameScene::GameButtonCallback(int _getIndex) {
    if (_getIndex == 0) {
        ZOrvoCade::Instance()->Initialize();
    }
}

// Helpers ----------------------------------------------------------------------------------

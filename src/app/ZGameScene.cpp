/*
 * Passes a panel's request to show another panel to the application manager, or logs a warning
 * when none is registered.
 */
#include "app/ZGameScene.h"

#include "app/ZGameMgr.h"

#include <spdlog/spdlog.h>

void ZGameScene::ShowPanel(const std::string& name) {
    if (!ZGameMgr::instance) {
        spdlog::warn("ZGameScene: no application manager to show '{}'", name);
        return;
    }
    ZGameMgr::instance->ShowScene(name);
}

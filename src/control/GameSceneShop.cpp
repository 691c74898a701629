#include "control/GameScene.h"

// The skin shop's operations: the worn skin and what buying one does.

const ShopBird* GameScene::GetCurrentShopBird() const {
    if (m_listShopBirds.empty()) {
        return nullptr;
    }
    const bool inRange = m_currentBird >= 0 && m_currentBird < int(m_listShopBirds.size());
    return &m_listShopBirds[inRange ? m_currentBird : 0];
}

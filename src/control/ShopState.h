#pragma once

#include "engine/Math.h"
#include "shop/AgentBird.h"
#include "shop/ShopBird.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// What the shops sell and how far the player has bought: the skins and the orders they are
// given in, the worn skin, the purchases made and the price list they move along, the coins
// each achievement level pays, the home screen's agents, the gift box's sound and the
// collector achievement.
struct ShopState {
    // The worn skin is m_currentBird; a stored index outside the list wears skin 0.
    std::vector<ShopBird> m_listShopBirds;
    // The gift order of the skin shop, and the unlock screen's draw (filled at each draw).
    std::vector<int> m_listToRandomUnlock;
    std::vector<int> m_listItemsToUnlock;
    int m_currentBird = 0;
    // Skins bought so far: the index of the next price.
    int m_currentPurchaseCount = 0;
    std::vector<int> m_listPrices;
    // One entry per achievement level; z is the coins paid for reaching it.
    std::vector<engine::Vec3> m_listAchievementTuning;
    std::vector<AgentBird> m_listAgents;
    std::shared_ptr<engine::AudioClip> m_audioThrow;
    // The achievement posted once more than 14 skins are owned.
    std::string m_achievementCollector;
};

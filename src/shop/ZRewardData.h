#pragma once

#include "engine/Math.h"
#include "shop/REWARD_TYPES.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One reward offer as the scene sets it up: what it is, how the reward button shows it, what
// it pays and how long it waits before it is offered first and again.
struct ZRewardData {
    // FREECOINS and WATCHVIDEO offers draw their coin value when shown.
    REWARD_TYPES types = REWARD_TYPES::DAILYREWARD;
    std::string displayName;
    std::shared_ptr<engine::Sprite> icon;
    // The button blinks between these two.
    engine::Color baseColor{1.f};
    engine::Color highlightColor{1.f};
    // Coins paid; 0 or less pays nothing.
    int rewardValue = 0;
    // Seconds before the first offer, and before the next one once it has been shown.
    int timeInitial = 0;
    int timeReccuring = 0;
};

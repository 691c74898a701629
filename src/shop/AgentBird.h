#pragma once

#include "engine/Math.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One agent of the home screen: its look, its texts, its price and its movement class.
struct AgentBird {
    std::shared_ptr<engine::Sprite> imagePortrait;
    std::string name;
    std::string desc;
    std::string agentno;
    int price = 0;
    // Movement class of the jump character: 0, 1 or 2.
    int type = 0;
    engine::Color color{1.f};
    engine::Color colorTail{1.f};
};

#pragma once

#include "engine/Math.h"

#include <string>

// One badge style of the arcade's game buttons: the badge text and its colours.
struct TagProperties {
    std::string Tag;
    engine::Color BGColor{1.f};
    engine::Color TextColor{1.f};
};

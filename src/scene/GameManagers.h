#pragma once

#include "app/AppManagers.h"

namespace scene {

// The game's managers as the application manager gets them: the advertising and rate-us
// services it starts, the reminder notifications, the rewards' clock.
AppManagers GameManagers();

}  // namespace scene

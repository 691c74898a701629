#pragma once

#include "app/ZSingleton.h"

// The advertising service (banner, interstitials, rewarded video). The class grows with the
// advertising backend.
class ZAdsMgr : public engine::Cloneable<ZAdsMgr, ZSingleton<ZAdsMgr>> {};

#pragma once

#include "app/ZSingleton.h"

// The rate-us link-out. The class grows with the sharing and social services.
class ZRateUsMgr : public engine::Cloneable<ZRateUsMgr, ZSingleton<ZRateUsMgr>> {};

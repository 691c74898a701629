#pragma once

#include "app/ZSingleton.h"

// Hook for a cross-promotion showing of the maker's other games; the arcade panel and the
// advertising service cover that, so the hook shows nothing.
class ZCrossPromoMgr : public engine::Cloneable<ZCrossPromoMgr, ZSingleton<ZCrossPromoMgr>> {
public:
    void ShowCrossPromo() {}
};

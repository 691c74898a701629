#pragma once

#include "app/ZSingleton.h"

// The rate-us link-out to the game's store page.
class ZRateUsMgr : public engine::Cloneable<ZRateUsMgr, ZSingleton<ZRateUsMgr>> {
public:
    // Creates the "rateus" key as 0 when missing and reads it.
    void OnStart() override;
    // Opens ZGameMgr::RATEUS_URL_ANDROID.
    void RateUs();

    int isRateUs = 0;
};

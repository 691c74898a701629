#include "services/ZRateUsMgr.h"

#include "app/ZGameMgr.h"
#include "engine/Prefs.h"
#include "services/ConfiguredLink.h"

void ZRateUsMgr::OnStart() {
    engine::Prefs& prefs = host().prefs();
    if (!prefs.HasKey(kRateUsKey)) {
        prefs.SetInt(kRateUsKey, 0);
    }
    isRateUs = prefs.GetInt(kRateUsKey);
}

void ZRateUsMgr::RateUs() {
    ConfiguredLink::Open(&ZGameMgr::RATEUS_URL_ANDROID, "ZRateUsMgr");
}

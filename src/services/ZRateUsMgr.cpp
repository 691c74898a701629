/*
 * Loads the stored rate-us flag at start, creating its key first, and opens the configured rating
 * link on request.
 */
#include "services/ZRateUsMgr.h"

#include "app/PrefsKeys.h"
#include "app/ZGameMgr.h"
#include "engine/Prefs.h"
#include "services/ConfiguredLink.h"

void ZRateUsMgr::OnStart() {
    engine::Prefs& prefs = host().prefs();
    prefskeys::CreateIfMissing(prefs, prefskeys::kRateUs);
    isRateUs = prefskeys::ReadInt(prefs, prefskeys::kRateUs);
}

void ZRateUsMgr::RateUs() {
    ConfiguredLink::Open(&ZGameMgr::RATEUS_URL_ANDROID, "ZRateUsMgr");
}

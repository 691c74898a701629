/*
 * Wraps the service singletons in plain functions that look them up on each call, so filling the
 * table in GameManagers touches no service.
 */
#include "scene/GameManagers.h"

#include "services/ZAdsMgr.h"
#include "services/ZNotificationMgr.h"
#include "services/ZRateUsMgr.h"
#include "shop/ZRewardsMgr.h"

namespace scene {

namespace {

void StartAdsAndRateUs() {
    if (ZAdsMgr* ads = ZAdsMgr::Instance()) {
        ads->SetEnabled(true);
    }
    if (ZRateUsMgr* rateUs = ZRateUsMgr::Instance()) {
        rateUs->SetEnabled(true);
    }
}

// Passes the pointer on unchecked, so a null instance reaches the caller as null.
Reminders* Notifications() {
    return ZNotificationMgr::Instance();
}

// Does nothing while the rewards instance is null.
void ReportRewardClock() {
    if (ZRewardsMgr::instance) {
        ZRewardsMgr::instance->GetTimeDifference();
    }
}

}  // namespace

AppManagers GameManagers() {
    return {.start = StartAdsAndRateUs,
            .reminders = Notifications,
            .reportRewardClock = ReportRewardClock};
}

}  // namespace scene

#pragma once

#include "app/ZSingleton.h"

#include <string>

// Local reminder notifications that invite the player back. The class grows with the
// notification service; its operations are virtual so a stand-in can take its place.
class ZNotificationMgr : public engine::Cloneable<ZNotificationMgr, ZSingleton<ZNotificationMgr>> {
public:
    // Schedules one reminder `addMinutes` delay units from now.
    virtual void AddNotification(const std::string& text, int addMinutes);
    // Cancels the pending reminder of ZGameMgr::NOTIFICATION_ID.
    virtual void ClearNotifications();
};

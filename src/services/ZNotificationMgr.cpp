#include "services/ZNotificationMgr.h"

void ZNotificationMgr::AddNotification(const std::string& /*text*/, int /*addMinutes*/) {}

void ZNotificationMgr::ClearNotifications() {}

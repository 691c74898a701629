/*
 * Turns reminder texts into schedule requests for the platform bridge, and cancels them again.
 * AddNotification takes the id from the application manager, adds the fixed look and goes through
 * ScheduleNotificationForAndroidMessage, which finds the bridge and converts the units;
 * ClearNotifications uses the same id. A missing manager or host ends in a warning and no request,
 * and the caller gets no error back.
 */
#include "services/ZNotificationMgr.h"

#include "app/ZGameMgr.h"
#include "engine/Host.h"

#include <spdlog/spdlog.h>

#include <optional>

namespace {

// The bridge to the notification service, or null (with a log line) when there is none.
engine::platform::Platform* NotificationService() {
    engine::Host* host = engine::Host::Current();
    if (!host) {
        spdlog::warn("ZNotificationMgr: {} cannot be reached", ZNotificationMgr::fullClassName);
        return nullptr;
    }
    return &host->platform();
}

// Reminders are scheduled and cancelled under the one configured id, so a cancel stops every
// reminder of the series; nothing when there is no application manager to configure it.
std::optional<int> ReminderId() {
    if (!ZGameMgr::instance) {
        spdlog::warn("ZNotificationMgr: no application manager, no reminder id");
        return std::nullopt;
    }
    return ZGameMgr::instance->NOTIFICATION_ID;
}

}  // namespace

// `addMinutes` counts delay units, not minutes: a value of 6 becomes 6 * 10000 = 60000 ms, which
// is one minute.
void ZNotificationMgr::AddNotification(const std::string& text, int addMinutes) {
    // Tests the optional and not the number in it, so an id of 0 would still be scheduled.
    if (const std::optional<int> id = ReminderId()) {
        // The three `true` values switch on sound, vibration and lights, in that order.
        ScheduleNotificationForAndroidMessage(*id, addMinutes, kTitle, text, kReminderColor, true,
                                              true, true, "", NotificationExecuteMode::Inexact);
    }
}

void ZNotificationMgr::ClearNotifications() {
    const std::optional<int> id = ReminderId();
    // The bridge is looked up only once there is an id, so a missing application manager logs one
    // warning and not two.
    engine::platform::Platform* service = id ? NotificationService() : nullptr;
    if (service) {
        service->CancelNotification(*id);
    }
}

void ZNotificationMgr::ScheduleNotificationForAndroidMessage(
    int id, int64_t delay, const std::string& title, const std::string& message, Color32 bgColor,
    bool sound, bool vibrate, bool lights, const std::string& bigIcon,
    NotificationExecuteMode executeMode) {
    engine::platform::Platform* service = NotificationService();
    if (!service) {
        return;
    }
    // The delay is multiplied in 64 bits: 300000 units give 3000000000 ms, more than a 32-bit int
    // can hold. The message doubles as the ticker text.
    service->ScheduleNotification({.id = id,
                                   .delayMs = delay * kMillisecondsPerDelayUnit,
                                   .title = title,
                                   .message = message,
                                   .ticker = message,
                                   .sound = sound ? 1 : 0,
                                   .vibrate = vibrate ? 1 : 0,
                                   .lights = lights ? 1 : 0,
                                   .bigIcon = bigIcon,
                                   .smallIcon = kSmallIcon,
                                   .backgroundColor = PackedRgb(bgColor),
                                   .executeMode = executeMode,
                                   .activityClassName = mainActivityClassName});
}

void ZNotificationMgr::ScheduleNotificationForiOSWithMessage(
    const std::string& /*text*/, std::chrono::system_clock::time_point /*when*/) {}

int ZNotificationMgr::PackedRgb(Color32 color) {
    // The byte channels are promoted to int before the multiplication. kReminderColor gives 255 *
    // 65536 + 68 * 256 + 68 = 16729156, or 0xFF4444.
    return color.r * 65536 + color.g * 256 + color.b;
}

#pragma once

#include "app/AppManagers.h"
#include "app/ZSingleton.h"
#include "engine/platform/NotificationRequest.h"

#include <glm/gtc/type_precision.hpp>

#include <chrono>
#include <cstdint>
#include <string>

using NotificationExecuteMode = engine::platform::NotificationExecuteMode;

// Local reminder notifications that invite the player back, sent to the phone's
// notification service through the host's platform bridge. The manager keeps no state:
// every reminder carries id 1, and the service decides what repeated ids do. Operations
// are virtual so a stand-in can take the manager's place.
class ZNotificationMgr : public engine::Cloneable<ZNotificationMgr, ZSingleton<ZNotificationMgr>>,
                         public Reminders {
public:
    // RGBA colour with byte channels.
    using Color32 = glm::u8vec4;

    // The phone's notification service, and the activity a tapped notification opens.
    static constexpr const char* fullClassName = "com.orvo.tumbleroost.LocalNotificationService";
    static constexpr const char* mainActivityClassName = "com.orvo.tumbleroost.MainActivity";
    static constexpr const char* kTitle = "Pelliwag!";
    static constexpr const char* kSmallIcon = "notify_icon_small";
    static constexpr Color32 kReminderColor{255, 68, 68, 255};
    // One delay unit is ten seconds.
    static constexpr int64_t kMillisecondsPerDelayUnit = 10000;

    // Schedules one reminder `addMinutes` delay units from now.
    void AddNotification(const std::string& text, int addMinutes) override;
    // Cancels the pending reminder of ZGameMgr::NOTIFICATION_ID.
    void ClearNotifications() override;

    // Sends one schedule request, `delay` in delay units, to the notification service.
    static void ScheduleNotificationForAndroidMessage(int id, int64_t delay,
                                                      const std::string& title,
                                                      const std::string& message, Color32 bgColor,
                                                      bool sound, bool vibrate, bool lights,
                                                      const std::string& bigIcon,
                                                      NotificationExecuteMode executeMode);
    // The other phone platform's form; this build has no such service.
    static void ScheduleNotificationForiOSWithMessage(const std::string& text,
                                                      std::chrono::system_clock::time_point when);
    // Nothing to start: the service is reached on every request.
    void StartNotification() {}

    // 0xRRGGBB; alpha is dropped.
    static int PackedRgb(Color32 color);
};

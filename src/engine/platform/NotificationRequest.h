#pragma once

#include <cstdint>
#include <string>

namespace engine::platform {

// How precisely the phone must fire the alarm of a notification.
enum class NotificationExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

// One local notification as the phone's notification service receives it: the thirteen
// values of a schedule request, in the service's order.
struct NotificationRequest {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    std::string ticker;
    int sound = 1;
    int vibrate = 1;
    int lights = 1;
    std::string bigIcon;
    std::string smallIcon;
    // 0xRRGGBB
    int backgroundColor = 0;
    NotificationExecuteMode executeMode = NotificationExecuteMode::Inexact;
    std::string activityClassName;
};

}  // namespace engine::platform

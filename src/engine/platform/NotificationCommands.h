#pragma once

#include "engine/platform/NotificationRequest.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// Desktop reminders as transient timers of the user's systemd instance: each schedule is
// a timer unit running notify-send once; its name carries the notification id, so a
// cancel stops every pending timer of that id.
class NotificationCommands {
public:
    static constexpr std::string_view kUnitPrefix = "tumbleroost-notification-";

    // `uniqueSuffix` keeps units of repeated ids apart (the game schedules a series under
    // one id).
    static std::vector<std::string> Schedule(const NotificationRequest& request,
                                             const std::filesystem::path& notifySend,
                                             std::string_view uniqueSuffix);
    static std::vector<std::string> Cancel(int id);
    // Whole seconds, at least one.
    static long long DelaySeconds(int64_t delayMs);
};

}  // namespace engine::platform

/*
 * Builds the argument lists for setting and stopping reminder timers, without running anything.
 * Both share one naming scheme, prefix, id and suffix, which lets Cancel find what Schedule
 * created.
 */
#include "engine/platform/NotificationCommands.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::platform {

std::vector<std::string> NotificationCommands::Schedule(const NotificationRequest& request,
                                                        const std::filesystem::path& notifySend,
                                                        std::string_view uniqueSuffix) {
    const bool exact = request.executeMode != NotificationExecuteMode::Inexact;
    std::vector<std::string> command = {
        "systemd-run",
        "--user",
        "--quiet",
        "--collect",
        fmt::format("--unit={}{}-{}", kUnitPrefix, request.id, uniqueSuffix),
        fmt::format("--on-active={}s", DelaySeconds(request.delayMs)),
        exact ? "--timer-property=AccuracySec=1s" : "--timer-property=AccuracySec=1min",
        "--description=Tumbleroost reminder",
        notifySend.string(),
        "--app-name=Tumbleroost",
    };
    if (request.sound == 0) {
        command.emplace_back("--hint=boolean:suppress-sound:true");
    }
    // Everything after "--" is text, even when it starts with a dash.
    command.emplace_back("--");
    command.push_back(request.title);
    command.push_back(request.message);
    return command;
}

std::vector<std::string> NotificationCommands::Cancel(int id) {
    // systemctl expands the pattern itself. The dash before the star keeps id 1 from also matching
    // id 12, and the star covers the suffixes of all timers set for this id.
    return {"systemctl", "--user", "stop", fmt::format("{}{}-*.timer", kUnitPrefix, id)};
}

long long NotificationCommands::DelaySeconds(int64_t delayMs) {
    // Rounds up so that a reminder is not early: 1500 ms gives 2 s and 2000 ms stays 2 s. Zero or
    // negative delays become 1 s.
    return std::max<long long>(1, (delayMs + 999) / 1000);
}

}  // namespace engine::platform

/*
 * Checks each request from the game before handing it to a Do... hook of the concrete platform,
 * and turns background results into main-thread callbacks. HttpGet parks its callback under a
 * fresh id, the hook answers through CompleteHttp from whatever thread it likes, and the next Poll
 * pairs the two by id. The mutex guards just the queue of completed responses; the callback map
 * and the permission list are used without a lock and so belong to the main thread.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Validation.h"

#include <spdlog/spdlog.h>

#include <ctime>
#include <system_error>

namespace engine::platform {

void Platform::Poll() {
    {
        std::lock_guard lock(m_completedMutex);
        // The swap keeps the lock short and lets the callbacks run without it. A callback that
        // starts a refused HttpGet enters CompleteHttp, which takes this same mutex; its response
        // then waits in m_completed for the next Poll.
        m_delivering.swap(m_completed);
    }
    // A callback may start or cancel requests: each one is looked up as it is delivered.
    for (auto& [id, response] : m_delivering) {
        const auto found = m_httpCallbacks.find(id);
        // No entry means the request was cancelled meanwhile, so its response is dropped.
        if (found == m_httpCallbacks.end()) {
            continue;
        }
        // Taken out and erased before the call, because the callback may add requests to the map,
        // and a rehash would leave `found` invalid.
        HttpCallback callback = std::move(found->second);
        m_httpCallbacks.erase(found);
        callback(response);
    }
    m_delivering.clear();

    if (!m_permissionCallbacks.empty()) {
        std::vector<PermissionCallback> answering;
        // A callback that asks again lands in the emptied member list and is answered in the next
        // Poll, instead of growing the vector being walked. One answer serves all who were
        // waiting.
        answering.swap(m_permissionCallbacks);
        const bool granted = AnswerStorageWritePermission();
        for (auto& callback : answering) {
            callback(granted);
        }
    }
}

bool Platform::OpenURL(std::string_view url) {
    if (!IsValidOpenUrl(url)) {
        spdlog::error("Platform: refused to open '{}': not an http, https or market link", url);
        return false;
    }
    return DoOpenURL(std::string(url));
}

Platform::HttpRequestId Platform::HttpGet(std::string_view url, int timeoutMs,
                                          HttpCallback onDone) {
    const HttpRequestId id = m_nextHttpId++;
    m_httpCallbacks.emplace(id, std::move(onDone));
    if (!IsValidHttpUrl(url)) {
        spdlog::error("Platform: refused HTTP request to '{}': not an http or https address", url);
        CompleteHttp(id, HttpResponse{.status = 0, .body = {}, .error = "refused address"});
        return id;
    }
    DoHttpGet(id, std::string(url), timeoutMs);
    return id;
}

void Platform::CancelHttp(HttpRequestId id) {
    // Nothing here stops the transfer; a response that still arrives finds no entry in Poll.
    m_httpCallbacks.erase(id);
}

HttpResponse Platform::HttpGetBlocking(std::string_view url, int timeoutMs) {
    if (!IsValidHttpUrl(url)) {
        spdlog::error("Platform: refused HTTP request to '{}': not an http or https address", url);
        return HttpResponse{.status = 0, .body = {}, .error = "refused address"};
    }
    return DoHttpGetBlocking(std::string(url), timeoutMs);
}

void Platform::CompleteHttp(HttpRequestId id, HttpResponse response) {
    std::lock_guard lock(m_completedMutex);
    m_completed.emplace_back(id, std::move(response));
}

bool Platform::CaptureScreen(const std::filesystem::path& file) {
    if (!m_capturer) {
        spdlog::warn("Platform: no screen capturer registered, '{}' not written", file.string());
        return false;
    }
    return m_capturer(file);
}

bool Platform::FileExists(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing. A folder of that name
    // is false as well.
    return std::filesystem::is_regular_file(file, ec);
}

bool Platform::Share(const ShareRequest& request) {
    if (request.imagePath.empty() && request.text.empty() && request.stream.empty()) {
        spdlog::warn("Platform: nothing to share");
        return false;
    }
    return DoShare(request);
}

bool Platform::ScheduleNotification(const NotificationRequest& request) {
    // Zero passes: a reminder may be due at once.
    if (request.delayMs < 0) {
        spdlog::error("Platform: notification {} refused: negative delay {} ms", request.id,
                      request.delayMs);
        return false;
    }
    return DoScheduleNotification(request);
}

void Platform::CancelNotification(int id) {
    DoCancelNotification(id);
}

bool Platform::IsInstalled(std::string_view bundleId) {
    if (!IsValidBundleId(bundleId)) {
        spdlog::error("Platform: '{}' is not a bundle id", bundleId);
        return false;
    }
    return DoIsInstalled(std::string(bundleId));
}

bool Platform::Launch(std::string_view bundleId) {
    if (!IsValidBundleId(bundleId)) {
        spdlog::error("Platform: refused to launch '{}': not a bundle id", bundleId);
        return false;
    }
    return DoLaunch(std::string(bundleId));
}

std::chrono::local_seconds Platform::localTime() const {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        // No time zone to be had: the clock still runs, in UTC.
        return local_seconds(duration_cast<seconds>(system_clock::now().time_since_epoch()));
    }
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is January
    // 2024.
    const year_month_day date{year(local.tm_year + 1900), month(unsigned(local.tm_mon + 1)),
                              day(unsigned(local.tm_mday))};
    return local_days(date) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

void Platform::RequestStorageWritePermission(PermissionCallback onAnswer) {
    m_permissionCallbacks.push_back(std::move(onAnswer));
}

}  // namespace engine::platform

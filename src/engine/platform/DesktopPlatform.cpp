/*
 * Serves platform requests on a desktop by handing them to SDL, to child processes and to an HTTP
 * worker. Reminders have two modes, chosen by m_notifySend: while it holds a path they become
 * timer commands, and while it is empty they are only logged. The constructor fills it once and a
 * failed schedule command clears it, so the switch to logging lasts for the life of the object.
 * The other requests take the same route each time and report failure through their return value
 * and the log.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/platform/DesktopEntries.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NotificationCommands.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine::platform {

namespace {

// systemd-run --user needs the user's service manager, reached over the user bus.
bool UserServiceManagerReachable() {
    // With XDG_RUNTIME_DIR at /run/user/1000 this looks for /run/user/1000/bus. An unset or
    // relative value counts as unreachable, and the error code turns a failed lookup into false
    // instead of an exception.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && runtime[0] == '/' &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Needs the bus and all three programs, since timers are made with one tool and managed with
// another. An empty path is the answer for anything missing.
std::filesystem::path FindNotifySend() {
    if (!UserServiceManagerReachable() || !ProcessRunner::FindExecutable("systemd-run") ||
        !ProcessRunner::FindExecutable("systemctl")) {
        return {};
    }
    return ProcessRunner::FindExecutable("notify-send").value_or(std::filesystem::path());
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::filesystem::path folder)
    : Platform(std::move(folder)),
      m_notifySend(FindNotifySend()),
      m_http([this](HttpRequestId id, HttpResponse response) {
          // Runs on the worker's thread, so CompleteHttp is entered while the owner may be in
          // other methods.
          CompleteHttp(id, std::move(response));
      }) {
    std::error_code ec;
    // The parameter was moved into the base class, so the path is read back through dataFolder().
    // A folder that already exists is no error, and a failure is logged without stopping
    // construction.
    std::filesystem::create_directories(dataFolder(), ec);
    if (ec) {
        spdlog::error("Platform: cannot create the data folder '{}': {}", dataFolder().string(),
                      ec.message());
    }
    if (m_notifySend.empty()) {
        spdlog::info("Platform: no user systemd timers with notify-send; reminders are logged");
    }
}

// Members go in reverse order: the HTTP thread is joined first, then the processes close while
// m_notifySend still exists, and the base class goes last.
DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::Poll() {
    Platform::Poll();
    m_processes.Poll();
}

// Tells only that some network interface is usable, not that a server answers.
Reachability DesktopPlatform::networkReachability() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return Reachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* it = interfaces; it && !reachable; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        const bool hasAddress = it->ifa_addr && (it->ifa_addr->sa_family == AF_INET ||
                                                 it->ifa_addr->sa_family == AF_INET6);
        reachable =
            hasAddress && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return reachable ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool DesktopPlatform::SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        spdlog::warn("Platform: clipboard not available: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopPlatform::clipboardText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return {};
    }
    char* text = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; a null pointer must not reach the string constructor.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

bool DesktopPlatform::DoOpenURL(const std::string& url) {
    const std::string link = DesktopLink(url);
    spdlog::info("Platform: opening {}", link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        spdlog::warn("Platform: cannot open {}: {}", link, SDL_GetError());
        return false;
    }
    return true;
}

void DesktopPlatform::DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) {
    m_http.Enqueue(id, url, timeoutMs);
}

HttpResponse DesktopPlatform::DoHttpGetBlocking(const std::string& url, int timeoutMs) {
    // Bypasses the worker's queue and blocks the caller. No abort flag is passed, so the time-out
    // is what bounds the wait.
    return HttpClient::Get(url, timeoutMs);
}

bool DesktopPlatform::OpenWithDesktop(const std::filesystem::path& file) {
    std::error_code ec;
    // An absolute path starts with a slash, so xdg-open cannot take a file named like "-x" for an
    // option.
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) {
        spdlog::warn("Platform: '{}' is not a file to show", file.string());
        return false;
    }
    return m_processes.Start({"xdg-open", absolute.string()});
}

bool DesktopPlatform::DoShare(const ShareRequest& request) {
    // What a phone's share sheet would get; the desktop shows the picture and keeps the text.
    spdlog::info("Platform: share {} '{}' as {}: subject '{}', stream '{}'",
                 request.chooser ? "sheet" : "without a sheet", request.chooserTitle,
                 request.mimeType, request.subject, request.stream);
    bool shared = false;
    if (!request.imagePath.empty()) {
        shared = OpenWithDesktop(request.imagePath);
    }
    if (!request.text.empty()) {
        // The copy stands left of || so that it runs even when the picture has opened; swapped, it
        // would be skipped. Either success makes the share succeed, and a request with neither
        // picture nor text returns false.
        shared = SetClipboardText(request.text) || shared;
    }
    if (shared) {
        spdlog::info("Platform: shared '{}'; the text is on the clipboard",
                     request.imagePath.string());
    }
    return shared;
}

void DesktopPlatform::LogNotification(const NotificationRequest& request) const {
    spdlog::info("Platform: reminder {} in {} ms: {}: {}", request.id, request.delayMs,
                 request.title, request.message);
}

bool DesktopPlatform::DoScheduleNotification(const NotificationRequest& request) {
    if (m_notifySend.empty()) {
        LogNotification(request);
        return true;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The counter separates reminders made in the same millisecond, as in 5000-1 and 5000-2; the
    // time separates runs, since the counter starts over with each object.
    const std::string suffix = fmt::format("{}-{}", now.count(), ++m_notificationsScheduled);
    // The request is captured by value because the handler runs after this call has returned true.
    // A late failure therefore shows up as a logged reminder, not as a false result.
    m_processes.StartInOrder(NotificationCommands::Schedule(request, m_notifySend, suffix),
                             [this, request](int status) {
                                 if (status != 0) {
                                     // The timers do not work here: log from now on.
                                     m_notifySend.clear();
                                     LogNotification(request);
                                 }
                             });
    return true;
}

void DesktopPlatform::DoCancelNotification(int id) {
    if (m_notifySend.empty()) {
        spdlog::info("Platform: reminder {} cancelled", id);
        return;
    }
    // Uses the same ordered start as scheduling, so a cancel does not overtake an earlier schedule
    // of the same id.
    m_processes.StartInOrder(NotificationCommands::Cancel(id));
}

bool DesktopPlatform::DoIsInstalled(const std::string& bundleId) {
    return DesktopEntries::Find(bundleId).has_value();
}

bool DesktopPlatform::DoLaunch(const std::string& bundleId) {
    const auto entry = DesktopEntries::Find(bundleId);
    if (!entry) {
        spdlog::warn("Platform: '{}' is not installed", bundleId);
        return false;
    }
    // gtk-launch takes the id and finds the entry itself; the path found above serves the
    // fallback, which runs the entry's own command.
    if (ProcessRunner::FindExecutable("gtk-launch")) {
        return m_processes.Start({"gtk-launch", bundleId});
    }
    const std::vector<std::string> command = DesktopEntries::LaunchCommand(*entry);
    if (command.empty()) {
        spdlog::warn("Platform: '{}' has no command to launch", entry->string());
        return false;
    }
    return m_processes.Start(command);
}

}  // namespace engine::platform

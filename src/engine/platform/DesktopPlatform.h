#pragma once

#include "engine/platform/HttpWorker.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProcessRunner.h"
#include "engine/platform/Validation.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::platform {

// The platform of the desktop program: links and the share sheet through the desktop's
// opener and clipboard, HTTP on a worker thread, reminders as user systemd timers running
// notify-send (logged when those are missing), other apps as XDG desktop entries.
class DesktopPlatform final : public Platform {
public:
    // `dataFolder` is created when missing.
    explicit DesktopPlatform(std::filesystem::path dataFolder);
    ~DesktopPlatform() override;

    // A market link becomes the store's web page, which has no store app on a desktop.
    static std::string DesktopLink(const std::string& url) { return BrowserLink(url); }

    void Poll() override;
    Reachability networkReachability() const override;
    bool SetClipboardText(const std::string& text) override;
    std::string clipboardText() const override;
    bool storageWritePermitted() const override { return true; }

protected:
    bool DoOpenURL(const std::string& url) override;
    void DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) override;
    HttpResponse DoHttpGetBlocking(const std::string& url, int timeoutMs) override;
    bool DoShare(const ShareRequest& request) override;
    bool DoScheduleNotification(const NotificationRequest& request) override;
    void DoCancelNotification(int id) override;
    bool DoIsInstalled(const std::string& bundleId) override;
    bool DoLaunch(const std::string& bundleId) override;
    bool AnswerStorageWritePermission() override { return true; }

private:
    bool OpenWithDesktop(const std::filesystem::path& file);
    void LogNotification(const NotificationRequest& request) const;

    // Empty when reminders can only be logged.
    std::filesystem::path m_notifySend;
    uint64_t m_notificationsScheduled = 0;
    // After the fields its exit handlers use: closing it runs the commands still queued.
    ProcessRunner m_processes;
    // Last: its thread completes requests into the base class until it is joined.
    HttpWorker m_http;
};

}  // namespace engine::platform

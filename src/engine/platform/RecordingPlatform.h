#pragma once

#include "engine/platform/Platform.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::platform {

// The platform of headless runs and tests: nothing leaves the process. Every request is
// recorded, and the answers (network state, HTTP responses, installed apps, permission)
// are set by the test. HTTP answers arrive in the next Poll(), as real ones would.
class RecordingPlatform final : public Platform {
public:
    struct HttpCall {
        std::string url;
        int timeoutMs = 0;
        bool blocking = false;
    };

    explicit RecordingPlatform(std::filesystem::path dataFolder = {});

    // Answers.
    void SetReachability(Reachability reachability) { m_reachability = reachability; }
    void SetHttpAnswer(const std::string& url, HttpResponse response);
    // For every URL without an answer of its own.
    void SetDefaultHttpAnswer(HttpResponse response) { m_defaultAnswer = std::move(response); }
    void SetInstalled(const std::string& bundleId, bool installed);
    void SetStorageWritePermitted(bool permitted) { m_storagePermitted = permitted; }
    using Platform::SetDataFolder;
    // Stops the clock at `time`; until then it is the device's own.
    void SetLocalTime(std::chrono::local_seconds time) { m_localTime = time; }
    // Moves a stopped clock on (a running one is stopped at its current time first).
    void AdvanceLocalTime(std::chrono::seconds by) { m_localTime = localTime() + by; }

    // What was asked, in order of the calls (refused calls never get here).
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    const std::vector<HttpCall>& httpCalls() const { return m_httpCalls; }
    const std::vector<std::filesystem::path>& captures() const { return m_captures; }
    const std::vector<ShareRequest>& shares() const { return m_shares; }
    const std::vector<NotificationRequest>& scheduledNotifications() const { return m_scheduled; }
    const std::vector<int>& cancelledNotifications() const { return m_cancelled; }
    // Scheduled reminders no cancel has stopped yet (a cancel stops every one of its id).
    const std::vector<NotificationRequest>& pendingNotifications() const { return m_pending; }
    const std::vector<std::string>& launches() const { return m_launches; }
    void ClearRecords();

    Reachability networkReachability() const override { return m_reachability; }
    bool CaptureScreen(const std::filesystem::path& file) override;
    bool SetClipboardText(const std::string& text) override;
    std::string clipboardText() const override { return m_clipboard; }
    bool storageWritePermitted() const override { return m_storagePermitted; }
    std::chrono::local_seconds localTime() const override {
        return m_localTime ? *m_localTime : Platform::localTime();
    }

protected:
    bool DoOpenURL(const std::string& url) override;
    void DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) override;
    HttpResponse DoHttpGetBlocking(const std::string& url, int timeoutMs) override;
    bool DoShare(const ShareRequest& request) override;
    bool DoScheduleNotification(const NotificationRequest& request) override;
    void DoCancelNotification(int id) override;
    bool DoIsInstalled(const std::string& bundleId) override;
    bool DoLaunch(const std::string& bundleId) override;
    bool AnswerStorageWritePermission() override;

private:
    const HttpResponse& AnswerFor(const std::string& url) const;

    std::optional<std::chrono::local_seconds> m_localTime;
    Reachability m_reachability = Reachability::ViaLocalAreaNetwork;
    std::map<std::string, HttpResponse> m_answers;
    HttpResponse m_defaultAnswer{.status = 0, .body = {}, .error = "no answer set"};
    std::set<std::string> m_installed;
    bool m_storagePermitted = true;
    std::string m_clipboard;

    std::vector<std::string> m_openedUrls;
    std::vector<HttpCall> m_httpCalls;
    std::vector<std::filesystem::path> m_captures;
    std::vector<ShareRequest> m_shares;
    std::vector<NotificationRequest> m_scheduled;
    std::vector<int> m_cancelled;
    std::vector<NotificationRequest> m_pending;
    std::vector<std::string> m_launches;
};

}  // namespace engine::platform

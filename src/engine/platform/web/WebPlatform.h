#pragma once

#include "engine/platform/Platform.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::platform {

// The platform of the browser: links in a new tab, HTTP through the browser's fetch (without
// threads: the answer comes back to the main thread in a later frame), reachability from
// navigator.onLine, the share sheet through navigator.share (a download of the picture where
// the browser has none), the clipboard through navigator.clipboard. What a web page cannot do
// (scheduling a reminder while it is closed, launching or finding other apps, blocking on HTTP)
// is refused with a log line.
class WebPlatform final : public Platform {
public:
    explicit WebPlatform(std::filesystem::path dataFolder);
    ~WebPlatform() override;

    Reachability networkReachability() const override;
    bool SetClipboardText(const std::string& text) override;
    // The text this page put on the clipboard last: reading what others put there needs the
    // player's permission each time.
    std::string clipboardText() const override { return m_clipboard; }
    bool storageWritePermitted() const override { return true; }

    // A completed fetch of request `id` (from the browser's callback).
    void FetchDone(HttpRequestId id, HttpResponse response) {
        CompleteHttp(id, std::move(response));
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
    bool AnswerStorageWritePermission() override { return true; }

private:
    std::string m_clipboard;
};

}  // namespace engine::platform

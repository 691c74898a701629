#pragma once

#include "engine/platform/HttpResponse.h"
#include "engine/platform/NotificationRequest.h"
#include "engine/platform/ShareRequest.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::platform {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The bridge to the device: links, HTTP, network state, screen capture, the share sheet,
// local notifications, other installed apps, the clipboard and the app's own identity.
// Public calls check what they are given (URLs, bundle ids), log and refuse bad input, then
// hand it to the implementation. Everything is called on the main thread; results of
// background work come back through Poll().
class Platform {
public:
    using HttpRequestId = uint64_t;
    using HttpCallback = std::function<void(const HttpResponse&)>;
    using ScreenCapturer = std::function<bool(const std::filesystem::path&)>;
    using PermissionCallback = std::function<void(bool granted)>;

    static constexpr std::string_view kApplicationId = "com.orvo.tumbleroost";

    explicit Platform(std::filesystem::path dataFolder) : m_dataFolder(std::move(dataFolder)) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // Called by the host at the start of every frame, on the main thread: delivers results
    // of background work (HTTP, permission answers) to their callers.
    virtual void Poll();

    // Opens an http, https or market link with the system.
    bool OpenURL(std::string_view url);

    // Asynchronous GET; `onDone` runs in a later Poll(), never inside this call. Refused URLs
    // complete with an error. Returns an id for CancelHttp.
    HttpRequestId HttpGet(std::string_view url, int timeoutMs, HttpCallback onDone);
    // Drops the callback of a request that has not completed yet.
    void CancelHttp(HttpRequestId id);
    // Blocks the caller up to `timeoutMs`; every failure is reported in the response.
    HttpResponse HttpGetBlocking(std::string_view url, int timeoutMs);

    virtual Reachability networkReachability() const = 0;

    // The renderer registers how a frame is written to a picture file.
    void SetScreenCapturer(ScreenCapturer capturer) { m_capturer = std::move(capturer); }
    virtual bool CaptureScreen(const std::filesystem::path& file);

    // Whether a file (a written screenshot) is there; false on any error.
    bool FileExists(const std::filesystem::path& file) const;

    bool Share(const ShareRequest& request);

    bool ScheduleNotification(const NotificationRequest& request);
    void CancelNotification(int id);

    // Another app, named by its bundle id (a dotted package name).
    bool IsInstalled(std::string_view bundleId);
    bool Launch(std::string_view bundleId);

    virtual bool SetClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;

    // Writing pictures to shared storage; `onAnswer` runs in a later Poll().
    virtual bool storageWritePermitted() const = 0;
    void RequestStorageWritePermission(PermissionCallback onAnswer);

    // The device's clock: the local date and time of its time zone, to the second.
    virtual std::chrono::local_seconds localTime() const;

    std::string_view applicationId() const { return kApplicationId; }
    // Where the app keeps its files: the prefs, the local records, screenshots.
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

protected:
    virtual bool DoOpenURL(const std::string& url) = 0;
    // Must end, on any thread, with exactly one CompleteHttp(id, ...).
    virtual void DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) = 0;
    virtual HttpResponse DoHttpGetBlocking(const std::string& url, int timeoutMs) = 0;
    virtual bool DoShare(const ShareRequest& request) = 0;
    virtual bool DoScheduleNotification(const NotificationRequest& request) = 0;
    virtual void DoCancelNotification(int id) = 0;
    virtual bool DoIsInstalled(const std::string& bundleId) = 0;
    virtual bool DoLaunch(const std::string& bundleId) = 0;
    virtual bool AnswerStorageWritePermission() = 0;

    // Thread-safe: queues the result of a request for the next Poll().
    void CompleteHttp(HttpRequestId id, HttpResponse response);
    void SetDataFolder(std::filesystem::path folder) { m_dataFolder = std::move(folder); }

private:
    std::filesystem::path m_dataFolder;
    std::unordered_map<HttpRequestId, HttpCallback> m_httpCallbacks;
    std::vector<PermissionCallback> m_permissionCallbacks;
    HttpRequestId m_nextHttpId = 1;
    ScreenCapturer m_capturer;

    std::mutex m_completedMutex;
    std::vector<std::pair<HttpRequestId, HttpResponse>> m_completed;
    std::vector<std::pair<HttpRequestId, HttpResponse>> m_delivering;
};

// Headless / test platform that records what the game asked of it.
std::unique_ptr<Platform> CreateRecordingPlatform(std::filesystem::path dataFolder = {});

}  // namespace engine::platform

/*
 * Plays the device for tests by keeping what it is asked in lists and answering from values set
 * beforehand. Validation stays in Platform, so the Do... hooks see just the requests that passed
 * it. Asynchronous and blocking HTTP draw on the same answers, but the asynchronous one travels
 * through the completion queue.
 */
#include "engine/platform/RecordingPlatform.h"

#include <spdlog/spdlog.h>

namespace engine::platform {

std::unique_ptr<Platform> CreateRecordingPlatform(std::filesystem::path dataFolder) {
    return std::make_unique<RecordingPlatform>(std::move(dataFolder));
}

RecordingPlatform::RecordingPlatform(std::filesystem::path dataFolder)
    : Platform(std::move(dataFolder)) {}

void RecordingPlatform::SetHttpAnswer(const std::string& url, HttpResponse response) {
    // Replaces an earlier answer. The key is the exact text of the URL, so the same address with a
    // query added needs its own answer.
    m_answers[url] = std::move(response);
}

void RecordingPlatform::SetInstalled(const std::string& bundleId, bool installed) {
    if (installed) {
        m_installed.insert(bundleId);
    } else {
        m_installed.erase(bundleId);
    }
}

// Clears the history alone: the set answers, the clipboard and the pending reminders survive.
void RecordingPlatform::ClearRecords() {
    m_openedUrls.clear();
    m_httpCalls.clear();
    m_captures.clear();
    m_shares.clear();
    m_scheduled.clear();
    m_cancelled.clear();
    m_launches.clear();
}

bool RecordingPlatform::CaptureScreen(const std::filesystem::path& file) {
    // Recorded first, so an attempt without a registered capturer is listed although it returns
    // false.
    m_captures.push_back(file);
    return Platform::CaptureScreen(file);
}

bool RecordingPlatform::SetClipboardText(const std::string& text) {
    m_clipboard = text;
    return true;
}

bool RecordingPlatform::DoOpenURL(const std::string& url) {
    spdlog::info("Platform: open {}", url);
    m_openedUrls.push_back(url);
    return true;
}

void RecordingPlatform::DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) {
    m_httpCalls.push_back({url, timeoutMs, false});
    // Queued for the next Poll, like an answer from the network.
    CompleteHttp(id, AnswerFor(url));
}

HttpResponse RecordingPlatform::DoHttpGetBlocking(const std::string& url, int timeoutMs) {
    m_httpCalls.push_back({url, timeoutMs, true});
    return AnswerFor(url);
}

bool RecordingPlatform::DoShare(const ShareRequest& request) {
    spdlog::info("Platform: share '{}' ({})", request.imagePath.string(), request.mimeType);
    m_shares.push_back(request);
    // The shared text replaces the clipboard, even when it is empty.
    m_clipboard = request.text;
    return true;
}

bool RecordingPlatform::DoScheduleNotification(const NotificationRequest& request) {
    m_scheduled.push_back(request);
    // Scheduling id 7 twice and cancelling it once leaves two entries in m_scheduled, one in
    // m_cancelled and none in m_pending.
    m_pending.push_back(request);
    return true;
}

void RecordingPlatform::DoCancelNotification(int id) {
    m_cancelled.push_back(id);
    std::erase_if(m_pending, [id](const NotificationRequest& request) { return request.id == id; });
}

bool RecordingPlatform::DoIsInstalled(const std::string& bundleId) {
    return m_installed.contains(bundleId);
}

bool RecordingPlatform::DoLaunch(const std::string& bundleId) {
    // The attempt is listed even when the app is not installed; the return value tells the two
    // apart.
    m_launches.push_back(bundleId);
    return m_installed.contains(bundleId);
}

bool RecordingPlatform::AnswerStorageWritePermission() {
    // Read during Poll, so a test can still change the answer after the request was made.
    return m_storagePermitted;
}

const HttpResponse& RecordingPlatform::AnswerFor(const std::string& url) const {
    const auto found = m_answers.find(url);
    // The reference points into this object's own storage; both callers copy the response at once.
    return found != m_answers.end() ? found->second : m_defaultAnswer;
}

}  // namespace engine::platform

/*
 * Runs the application's state around the game: panels, pause, online flag and reminders. Pausing
 * stops the time scale, and a count-in fed by Update on unscaled time leads back to Resume. Focus
 * and background events come from the engine and pause only while a run is played, which the
 * manager learns through callbacks that may be unset. Going to the background schedules the
 * reminders, and coming back or starting up clears them.
 */
#include "app/ZGameMgr.h"

#include "app/ZGameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

ZGameMgr* ZGameMgr::instance = nullptr;
std::function<bool()> ZGameMgr::controllerInGame;
std::function<bool()> ZGameMgr::controllerInRun;

namespace {

constexpr int kFrameRate = 60;
constexpr int kProbeTimeoutMs = 5000;
constexpr size_t kProbeLength = 80;
constexpr int kInstantReminderDelay = 120;
// Delays of the repeated reminders, in multiples of NOTIFICATION_TIME.
constexpr int kReminderSteps[] = {1, 4, 12, 20, 28, 34};
constexpr float kFocusRefreshDelay = 0.01f;

bool IsUtf8Continuation(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the mask keeps the top two bits and
    // compares them with 10.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first `count` characters of UTF-8 text, as one read into a buffer of `count`
// characters gives them: positions past the end of the text stay zero characters.
std::string FixedPrefix(const std::string& text, size_t count) {
    // Each round takes a lead byte and its continuation bytes, so a character is never cut in
    // half. For a text of one two-byte and one single-byte character and a count of 3, bytes ends
    // at 3, characters at 2, and one zero character is appended.
    size_t bytes = 0;
    size_t characters = 0;
    while (bytes < text.size() && characters < count) {
        ++bytes;
        while (bytes < text.size() && IsUtf8Continuation(text[bytes])) {
            ++bytes;
        }
        ++characters;
    }
    return text.substr(0, bytes) + std::string(count - characters, '\0');
}

}  // namespace

void ZGameMgr::OnCreate() {
    instance = this;
    host().time().targetFrameRate = kFrameRate;
    m_startInterrupt = false;
    isPause = false;
}

void ZGameMgr::OnStart() {
    InitializeManagers();
    ShowScene("GameScene");
    HidePauseObject();
    isOnline = NetworkReachable();
    ClearReminders();
}

void ZGameMgr::Update() {
    if (host().input().GetKeyDown("s") && managers.reportRewardClock) {
        managers.reportRewardClock();
    }
    // The time scale is 0 during the count-in, so a scaled delta would be 0 and the count would
    // never end.
    if (countingIn()) {
        TickCountIn(host().time().unscaledDeltaTime);
    }
    if (m_pauseButton) {
        m_pauseButton->SetActive(!isPause && InRun());
    }
}

void ZGameMgr::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ZGameMgr::OnFocus(bool focused) {
    if (!focused && InRun()) {
        Pause();
    }
}

// Calling an empty std::function throws, hence the test before the call.
bool ZGameMgr::InRun() const {
    return controllerInRun && controllerInRun();
}

// Reminders are scheduled before the early return, so they are set even when an attempt is in
// progress. That return also leaves m_startInterrupt untouched, to be used up by the next change
// that gets past it.
void ZGameMgr::OnPause(bool paused) {
    if (paused) {
        if (InRun()) {
            Pause();
        }
        ScheduleReminders();
        if (controllerInGame && controllerInGame()) {
            return;
        }
    } else {
        ClearReminders();
    }
    if (m_startInterrupt) {
        m_startInterrupt = false;
        return;
    }
    // Wall time: a game paused at time scale 0 still refreshes the flag on its return.
    host()
        .tweens()
        .DelayedCall(
            kFocusRefreshDelay, [this] { FocusRoutine(); }, &gameObject())
        .SetIgnoreTimeScale();
}

Reminders* ZGameMgr::reminders() const {
    return managers.reminders ? managers.reminders() : nullptr;
}

// Adds one instant reminder and six repeated ones. With a NOTIFICATION_TIME of 3600, the repeated
// delays run 3600, 14400, 43200 and so on up to 122400.
void ZGameMgr::ScheduleReminders() {
    Reminders* notifications = reminders();
    if (!notifications) {
        return;
    }
    notifications->AddNotification(INSTANT_NOTIFICATION_MESSAGE, kInstantReminderDelay);
    for (int step : kReminderSteps) {
        notifications->AddNotification(NOTIFICATION_MESSAGE, NOTIFICATION_TIME * step);
    }
}

void ZGameMgr::ClearReminders() {
    if (Reminders* notifications = reminders()) {
        notifications->ClearNotifications();
    }
}

void ZGameMgr::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(m_pauseObject, map);
    engine::Remap(m_pauseMenu, map);
    engine::Remap(m_textCountIn, map);
    engine::Remap(m_pauseButton, map);
    // The entry is taken by reference so that Remap rewrites the list itself and not a local copy.
    for (ZGameScene*& scene : m_listGameScenes) {
        engine::Remap(scene, map);
    }
}

// Panels that share the name are shown together, and a name that no panel has hides them all.
void ZGameMgr::ShowScene(const std::string& name) {
    for (ZGameScene* scene : m_listGameScenes) {
        scene->gameObject().SetActive(scene->gameObject().name() == name);
    }
}

void ZGameMgr::HideScene(const std::string& name) {
    for (ZGameScene* scene : m_listGameScenes) {
        if (scene->gameObject().name() == name) {
            scene->gameObject().SetActive(false);
        }
    }
}

void ZGameMgr::AddScene(ZGameScene* scene) {
    m_listGameScenes.push_back(scene);
}

void ZGameMgr::Pause() {
    isPause = true;
    host().time().timeScale = 0.f;
    // Zeroing the count makes countingIn() false, so Update stops ticking and a running count-in
    // cannot resume the game behind the overlay.
    m_countInLeft = 0.f;
    ShowCountIn(false);
    if (m_pauseObject) {
        m_pauseObject->SetActive(true);
    }
}

void ZGameMgr::ResumeAfterCountIn() {
    // A second press during the count-in is ignored; without this it would start again from 3.
    if (!isPause || countingIn()) {
        return;
    }
    m_countInLeft = float(kCountInSeconds);
    ShowCountIn(true);
    // A tick of zero seconds writes the first figure at once without using up any time.
    TickCountIn(0.f);
}

// Going from 2.05 to 1.95 seconds changes the rounded-up figure from 3 to 2, so the text is
// written; going from 2.9 to 2.8 leaves it at 3. Reaching 0 or less resumes play, however long the
// last frame was.
void ZGameMgr::TickCountIn(float seconds) {
    const float before = m_countInLeft;
    m_countInLeft -= seconds;
    if (m_countInLeft <= 0.f) {
        m_countInLeft = 0.f;
        Resume();
        return;
    }
    // 3 for the first second, then 2, then 1: the figure is written when it changes.
    const int figure = int(std::ceil(m_countInLeft));
    if (m_textCountIn && (seconds == 0.f || figure != int(std::ceil(before)))) {
        m_textCountIn->SetText(std::to_string(figure));
    }
}

void ZGameMgr::ShowCountIn(bool counting) {
    if (m_pauseMenu) {
        m_pauseMenu->SetActive(!counting);
    }
    if (m_textCountIn) {
        m_textCountIn->gameObject().SetActive(counting);
    }
}

// Only the overlay as a whole is hidden here. After a count-in its menu part is still inactive,
// and the next Pause() turns it back on through ShowCountIn(false).
void ZGameMgr::Resume() {
    HidePauseObject();
    host().time().timeScale = 1.f;
    isPause = false;
    m_countInLeft = 0.f;
}

void ZGameMgr::HidePauseObject() {
    if (m_pauseObject) {
        m_pauseObject->SetActive(false);
    }
}

void ZGameMgr::InitializeManagers() {
    if (managers.start) {
        managers.start();
    }
}

bool ZGameMgr::NetworkReachable() {
    using engine::platform::Reachability;
    const Reachability reachability = host().platform().networkReachability();
    return reachability == Reachability::ViaCarrierDataNetwork ||
           reachability == Reachability::ViaLocalAreaNetwork;
}

void ZGameMgr::RefreshInternet() {
    isOnline = NetworkReachable();
}

void ZGameMgr::CheckInternetReachability() {
    isOnline = NetworkReachable();
}

// Writes to the registered manager, which need not be this object if another one was created
// later.
void ZGameMgr::FocusRoutine() {
    if (instance) {
        instance->isOnline = NetworkReachable();
    }
}

void ZGameMgr::CheckInternet() {
    const std::string html = GetHtmlFromUri(INTERNET_PROBE_URL);
    // A failed fetch gives an empty page. It is tested separately because an empty marker would be
    // found even there. The marker must lie wholly within the fetched prefix to count.
    isOnline = !html.empty() && html.find(INTERNET_PROBE_MARKER) != std::string::npos;
}

std::string ZGameMgr::GetHtmlFromUri(const std::string& resource) {
    const engine::platform::HttpResponse response =
        host().platform().HttpGetBlocking(resource, kProbeTimeoutMs);
    constexpr int kFirstSuccess = 200;
    constexpr int kLastSuccess = 298;
    if (!response.error.empty() || response.status < kFirstSuccess ||
        response.status > kLastSuccess) {
        return "";
    }
    return FixedPrefix(response.body, kProbeLength);
}

#pragma once

#include "app/AppManagers.h"
#include "app/LeaderboardData.h"
#include "app/ScreenSafeArea.h"
#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

class ZGameScene;

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The application manager: placed once in the scene, it fixes the frame rate, switches the
// UI panels by name, resumes from pause, keeps the online flag, schedules the reminder
// notifications while the application is in the background, and holds the configuration
// that the rest of the game reads. Every configuration value is scene data.
class ZGameMgr : public engine::Cloneable<ZGameMgr> {
public:
    // The manager of the running scene, set when it is created.
    static ZGameMgr* instance;
    // Whether the game controller has an attempt in progress (its m_isInGame flag); the
    // controller provides it. Unset reads as not in game.
    static std::function<bool()> controllerInGame;
    // Whether a run is being played (the controller provides it); play pauses by itself only
    // then. Unset reads as no run.
    static std::function<bool()> controllerInRun;
    // Seconds counted down before play goes on after the pause overlay's resume button.
    static constexpr int kCountInSeconds = 3;

    void OnCreate() override;
    void OnStart() override;
    // The S key asks the rewards manager for its clock difference (a development shortcut).
    // Also runs the count-in and shows the pause button while a run is played.
    void Update() override;
    void OnDestroy() override;
    // Going to the background pauses a run (then reminders and the online check as ever).
    void OnPause(bool paused) override;
    // Losing the focus (a window left or minimised, a page hidden) pauses a run.
    void OnFocus(bool focused) override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Activates the panels whose object is named `name` and deactivates every other one.
    void ShowScene(const std::string& name);
    // Deactivates the panels whose object is named `name`; the others keep their state.
    void HideScene(const std::string& name);
    void AddScene(ZGameScene* scene);
    // Stops the game's clock (time scale 0, isPause set) and shows the pause overlay with its
    // resume button; from a count-in it goes back to the button.
    void Pause();
    // The overlay's resume button: the overlay counts kCountInSeconds down on the wall clock,
    // the game's clock still stopped, then Resume() lets play go on.
    void ResumeAfterCountIn();
    bool countingIn() const { return m_countInLeft > 0.f; }
    void Resume();
    // Starts the game's managers (managers.start): the advertising and rate-us services.
    void InitializeManagers();

    // Set isOnline from the host's network reachability: the first two on this object,
    // FocusRoutine on ZGameMgr::instance.
    void RefreshInternet();
    void CheckInternetReachability();
    void FocusRoutine();
    // Sets isOnline from a fetch of the probe page: online when it answers with the marker.
    void CheckInternet();
    // The first 80 characters of the page at `resource` (zero characters past its end), or
    // "" on any failure or a status outside 200..298. Blocks for up to 5 seconds.
    std::string GetHtmlFromUri(const std::string& resource);

    std::vector<ZGameScene*> m_listGameScenes;
    int NOTIFICATION_ID = 0;
    std::string RATEUS_URL_IOS;
    std::string RATEUS_URL_ANDROID;
    std::string FOLLOWUS_URL_IOS;
    std::string FOLLOWUS_URL_ANDROID;
    std::string LIKEUS_URL_IOS;
    std::string LIKEUS_URL_ANDROID;
    std::string SUBSCRIBE_URL_IOS;
    std::string SUBSCRIBE_URL_ANDROID;
    std::string FOLLOWTWITCH_URL_IOS;
    std::string FOLLOWTWITCH_URL_ANDROID;
    std::string MOREGAMES_URL_IOS;
    std::string MOREGAMES_URL_ANDROID;
    std::string BANNER_URL_IOS;
    std::string BANNER_URL_ANDROID;
    std::string INTERSTITIAL_URL_IOS;
    std::string INTERSTITIAL_URL_ANDROID;
    std::string CROSS_PROMO_ADS_ANDROID;
    std::string CROSS_PROMO_ADS_IOS;
    std::string GAME_HASHTAG;
    std::string INSTANT_NOTIFICATION_MESSAGE;
    std::string NOTIFICATION_MESSAGE;
    // Base delay of the repeated reminders, in Reminders::AddNotification units.
    int NOTIFICATION_TIME = 0;
    std::vector<LeaderboardData> m_listLeaderboard;
    // The managers above the application manager, handed over by the scene builder.
    AppManagers managers;
    // Where the screen's notch is, for the panels that reach the top edge.
    ScreenSafeArea safeArea;
    int UPDATE_NUMBER = 0;
    // Plain-HTTP page fetched by CheckInternet, and the text its first 80 characters carry.
    std::string INTERNET_PROBE_URL;
    std::string INTERNET_PROBE_MARKER;
    engine::GameObject* m_pauseObject = nullptr;
    // Parts of the overlay: the title and resume button, and the count-in's figure.
    engine::GameObject* m_pauseMenu = nullptr;
    engine::ui::Text* m_textCountIn = nullptr;
    // The play screen's pause button, shown while a run is played and not paused.
    engine::GameObject* m_pauseButton = nullptr;
    // While set, the game controller skips its per-frame work.
    bool isPause = false;
    // The network was reachable at the last check.
    bool isOnline = false;
    // Set just before the player is sent out of the application; the next background or
    // foreground change then skips the online refresh once.
    bool m_startInterrupt = false;

private:
    bool NetworkReachable();
    Reminders* reminders() const;
    void ScheduleReminders();
    void ClearReminders();
    void HidePauseObject();
    void ShowCountIn(bool counting);
    void TickCountIn(float seconds);
    bool InRun() const;

    float m_countInLeft = 0.f;
};

#pragma once

#include "engine/services/GameServices.h"
#include "platformservices/GameServicesScreen.h"
#include "platformservices/GameServicesStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Host;
class SaveWorker;
}  // namespace engine

namespace platformservices {

// The game-services platform of the desktop build: the local player is named by the game
// ("Player" until it is), and leaderboards and achievements are kept in "gameservices.db" beside
// the Prefs file (in memory when the host saves nothing). Sign-in always succeeds. Every result
// reaches its callback at the start of a later frame, never inside the call that asked, as a
// networked platform's would. The leaderboard and achievement screens are full-screen UI panels
// built when shown and closed with their button. Records are written on the host's save worker,
// after the saves handed to it before them, and a result reaches its callback once its record is
// written, in the order of the calls. A store that cannot be used is set aside with an error line;
// the player never sees a failure.
class LocalGameServices : public engine::GameServices {
public:
    struct Listing {
        std::string id;
        std::string title;
    };
    struct Config {
        // The game's achievements, in the order they are listed.
        std::vector<Listing> achievements;
        // Display names of leaderboards; a leaderboard without one shows its id.
        std::vector<Listing> leaderboards;
    };

    static constexpr std::string_view kDatabaseName = "gameservices.db";
    // The player's name until the game names one.
    static constexpr std::string_view kDefaultPlayerName = "Player";
    static constexpr int kScreenSortingOrder = 1100;
    // Submissions listed under the best on a leaderboard screen.
    static constexpr int kHistoryShown = 10;

    LocalGameServices(engine::Host& host, Config config);
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;
    ~LocalGameServices() override;

    void Authenticate(Done done) override;
    void LoadAchievements(
        std::function<void(std::vector<engine::AchievementDescription>)> done) override;
    // Any id but the empty one names a leaderboard.
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
    void RaiseBest(int64_t best, const std::string& leaderboardId, Done done) override;
    // Only the configured achievements take progress; 100 unlocks.
    void ReportProgress(const std::string& achievementId, double percent, Done done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievements() override;
    void SetPlayerName(const std::string& name) override;

    void OnFrameStart(engine::Host& host) override;

    const std::string& playerName() const { return m_playerName; }
    bool authenticated() const { return m_authenticated; }
    // The records, once every write handed over is done.
    const GameServicesStore& store() const;
    // The screen on show, or null.
    GameServicesScreen* screen() const { return m_screen; }
    void CloseScreen();

private:
    struct Due {
        std::function<void()> call;
        // The save worker's ticket that must be done first.
        uint64_t after = 0;
    };

    using LeaderboardWrite = bool (GameServicesStore::*)(std::string_view, int64_t, int64_t);
    // One score on its way to a leaderboard. Records are kept and reused, so a run that posts
    // each new best as it reaches it allocates nothing once warm.
    struct LeaderboardRecord {
        std::string leaderboardId;
        int64_t score = 0;
        int64_t time = 0;
        LeaderboardWrite write = nullptr;
        bool result = false;
        Done done;
        bool busy = false;
    };

    // Runs `call` at the start of a frame once every record asked for before it is written.
    void Later(std::function<void()> call);
    void Answer(Done done, bool result);
    void RecordOnLeaderboard(int64_t score, const std::string& leaderboardId, Done done,
                             LeaderboardWrite write);
    // A record not on its way, made when every one is.
    LeaderboardRecord& FreeLeaderboardRecord();
    // Writes a record on the save worker; `done` gets its result on a later frame.
    void Record(std::function<bool(GameServicesStore&)> write, Done done);
    bool IsAchievement(const std::string& id) const;
    std::vector<engine::AchievementDescription> Describe(const GameServicesStore& records) const;
    std::string LeaderboardTitle(const std::string& id) const;
    void Present(const GameServicesScreen::Content& content);
    void OnScreenDestroyed(GameServicesScreen& screen);

    engine::Host& m_host;
    Config m_config;
    std::shared_ptr<engine::SaveWorker> m_worker;
    // Opened and written on the save worker; read on the main thread only once the worker is
    // idle.
    std::unique_ptr<GameServicesStore> m_store;
    std::string m_playerName{kDefaultPlayerName};
    bool m_authenticated = false;
    GameServicesScreen* m_screen = nullptr;
    std::vector<Due> m_later;
    // The calls of m_later a frame runs; kept so that running them allocates nothing.
    std::vector<Due> m_due;
    // Stable while on their way: the save worker and the frame's calls point at them.
    std::vector<std::unique_ptr<LeaderboardRecord>> m_leaderboardRecords;
    // The save worker's ticket of the latest job a call handed over.
    uint64_t m_lastJob = 0;
};

}  // namespace platformservices

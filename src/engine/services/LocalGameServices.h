#pragma once

#include "engine/services/GameServices.h"
#include "engine/services/GameServicesScreen.h"
#include "engine/services/GameServicesStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Host;

// The game-services platform of the desktop build: the local player is named by the game
// ("Player" until it is), and leaderboards and achievements are kept in "gameservices.db" beside
// the Prefs file (in memory when the host saves nothing). Sign-in always succeeds. Every result
// reaches its callback at the start of a later frame, never inside the call that asked, as a
// networked platform's would. The leaderboard and achievement screens are full-screen UI panels
// built when shown and closed with their button. A store that cannot be used is set aside with an
// error line; the player never sees a failure.
class LocalGameServices : public GameServices {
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

    LocalGameServices(Host& host, Config config);
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;
    ~LocalGameServices() override;

    void Authenticate(Done done) override;
    void LoadAchievements(std::function<void(std::vector<AchievementDescription>)> done) override;
    // Any id but the empty one names a leaderboard.
    void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
    // Only the configured achievements take progress; 100 unlocks.
    void ReportProgress(const std::string& achievementId, double percent, Done done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievements() override;
    void SetPlayerName(const std::string& name) override;

    void OnFrameStart(Host& host) override;

    const std::string& playerName() const { return m_playerName; }
    bool authenticated() const { return m_authenticated; }
    const GameServicesStore& store() const { return *m_store; }
    // The screen on show, or null.
    GameServicesScreen* screen() const { return m_screen; }
    void CloseScreen();

private:
    // Runs `call` at the start of the next frame.
    void Later(std::function<void()> call);
    void Answer(Done done, bool result);
    bool IsAchievement(const std::string& id) const;
    std::vector<AchievementDescription> Describe() const;
    std::string LeaderboardTitle(const std::string& id) const;
    void Present(const GameServicesScreen::Content& content);
    void OnScreenDestroyed(GameServicesScreen& screen);

    Host& m_host;
    Config m_config;
    std::unique_ptr<GameServicesStore> m_store;
    std::string m_playerName{kDefaultPlayerName};
    bool m_authenticated = false;
    GameServicesScreen* m_screen = nullptr;
    std::vector<std::function<void()>> m_later;
};

}  // namespace engine

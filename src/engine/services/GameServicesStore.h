#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The local player's game-services records in SQLite: per leaderboard the best score and the
// recent submissions, per achievement its progress and the time of its first unlock. Every
// write is one transaction on a write-ahead journal with full syncs, so a killed process
// keeps every write that returned. A file that cannot be read is moved aside and replaced;
// when no file can be used at all the records stay in memory for the run. Times are seconds
// since the epoch. Main thread only.
class GameServicesStore {
public:
    struct Score {
        int64_t score = 0;
        int64_t time = 0;
        bool operator==(const Score&) const = default;
    };
    struct Achievement {
        std::string id;
        // 0 to 100; never goes down.
        double percent = 0.0;
        // Set by the first report of 100 and kept from then on.
        std::optional<int64_t> unlockedAt;
    };

    // Submissions kept per leaderboard; the oldest go first.
    static constexpr int kHistoryKept = 100;

    // An empty path keeps the records in memory.
    static std::unique_ptr<GameServicesStore> Open(const std::filesystem::path& file);
    GameServicesStore(const GameServicesStore&) = delete;
    GameServicesStore& operator=(const GameServicesStore&) = delete;
    ~GameServicesStore();

    // Adds a submission and makes it the best when it beats the best so far. False (with an
    // error line) when the store refused it; nothing of it is then kept.
    bool RecordScore(std::string_view leaderboard, int64_t score, int64_t time);
    // The highest score, with the time it was first reached; nothing before a first score.
    std::optional<Score> Best(std::string_view leaderboard) const;
    // The latest submissions, newest first, at most `count`.
    std::vector<Score> History(std::string_view leaderboard, int count) const;

    // Raises the achievement's progress to `percent` (0 to 100); 100 unlocks it once.
    bool RecordProgress(std::string_view achievement, double percent, int64_t time);
    std::optional<Achievement> FindAchievement(std::string_view id) const;
    // Every achievement with a report, by id.
    std::vector<Achievement> Achievements() const;

    // The file in use; empty when the records are in memory.
    const std::filesystem::path& file() const { return m_file; }

private:
    GameServicesStore(std::filesystem::path file, sqlite3* db);
    // Empty on success, otherwise why the file cannot be used; `busy` when another process
    // holds it.
    static std::string TryOpen(const std::filesystem::path& file,
                               std::unique_ptr<GameServicesStore>& out, bool& busy);
    static std::unique_ptr<GameServicesStore> OpenInMemory();
    bool Prepare();
    bool Execute(const char* sql);
    bool QuickCheck();
    // Runs a write statement to its end and makes it ready for the next use.
    bool Run(sqlite3_stmt* statement);
    bool Fail();
    void ReportReadFailure() const;
    static Achievement ReadAchievement(sqlite3_stmt* statement);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_addScore = nullptr;
    sqlite3_stmt* m_raiseBest = nullptr;
    sqlite3_stmt* m_trimHistory = nullptr;
    sqlite3_stmt* m_selectBest = nullptr;
    sqlite3_stmt* m_selectHistory = nullptr;
    sqlite3_stmt* m_raiseProgress = nullptr;
    sqlite3_stmt* m_selectAchievement = nullptr;
    sqlite3_stmt* m_selectAchievements = nullptr;
    std::string m_lastError;
};

}  // namespace engine

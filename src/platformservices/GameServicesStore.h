#pragma once

#include "engine/SaveFailures.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platformservices {

// The local player's game-services records in SQLite: per leaderboard the best score and the
// recent submissions, per achievement its progress and the time of its first unlock. Every
// write is one transaction on a SqliteDatabase, so a killed process keeps every write that
// returned. A damaged file is moved aside and replaced by one holding the records that still
// read whole; when no file can be used at all the records stay in memory for the run. Times
// are seconds since the epoch. One thread at a time.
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

    // Adds a submission and makes it the best when it beats the best so far. False (with an
    // error line) when the store refused it; nothing of it is then kept.
    bool RecordScore(std::string_view leaderboard, int64_t score, int64_t time);
    // Records `best` as a submission when the leaderboard's best is lower or missing, so the
    // best is at least `best` afterwards; a best at or above it is left as it is.
    bool RaiseBest(std::string_view leaderboard, int64_t best, int64_t time);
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
    GameServicesStore() = default;
    bool Prepare(engine::SqliteDatabase& db);
    // Values no record can hold (an edited or damaged file) get one warning each and the
    // record's sound value: a score or best is dropped, an achievement keeps its unlock.
    void MendRecords();
    // Why the latest statement failed.
    std::string_view LastError() const;
    void ReportReadFailure() const;
    static Achievement ReadAchievement(const engine::SqliteStatement& statement);

    std::filesystem::path m_file;
    engine::SaveFailures m_failures{"GameServices"};
    // Declared before the statements, which must go first. Null only when even memory failed.
    std::unique_ptr<engine::SqliteDatabase> m_db;
    engine::SqliteStatement m_begin;
    engine::SqliteStatement m_commit;
    engine::SqliteStatement m_rollback;
    engine::SqliteStatement m_addScore;
    engine::SqliteStatement m_raiseBest;
    engine::SqliteStatement m_trimHistory;
    // Reading reuses its prepared queries.
    mutable engine::SqliteStatement m_selectBest;
    mutable engine::SqliteStatement m_selectHistory;
    engine::SqliteStatement m_raiseProgress;
    mutable engine::SqliteStatement m_selectAchievement;
    mutable engine::SqliteStatement m_selectAchievements;
};

}  // namespace platformservices

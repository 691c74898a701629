/*
 * Keeps game-services records through SQLite statements that are prepared once, when the store is
 * opened, and then reused by the reads and writes. Opening tries the given file first, then a
 * database in memory, and as a last resort returns a store with no database whose operations fail.
 * Records are checked and mended before the store is handed out. Writes report their outcome to a
 * shared failure tracker. Reads copy their rows out and reset the statement, so that the next call
 * can bind it again.
 */
#include "platformservices/GameServicesStore.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <utility>

namespace platformservices {

using engine::SqliteDatabase;
using engine::SqliteSalvage;
using engine::SqliteStatement;

namespace {

namespace fs = std::filesystem;

using Step = SqliteStatement::Step;

constexpr SqliteDatabase::Messages kMessages{
    "GameServices", "scores and achievements stay in memory this run", "starting afresh"};

// SQLite assigns `serial` on insert, above the highest one in the table, so it gives the order of
// submission even when two times are equal or a clock ran backwards. The best score has a table of
// its own because trimming deletes old submissions, perhaps the best one among them.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS leaderboards ("
    "id TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, time INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS scores (serial INTEGER PRIMARY KEY, "
    "leaderboard TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS scores_by_leaderboard ON scores (leaderboard, serial)",
    "CREATE TABLE IF NOT EXISTS achievements ("
    "id TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL, unlocked_at INTEGER) WITHOUT ROWID",
};
constexpr SqliteSalvage::Table kTables[] = {
    {"leaderboards", "id"}, {"scores", "serial"}, {"achievements", "id"}};
constexpr SqliteDatabase::Shape kShape{kSchema, kTables};

// What a record of the game can hold: scores from its int counters, times from 1970 to the
// end of year 9999 (what a date line can show), progress from 0 to 100. SQLite keeps any type
// in any column and reads a NaN back as NULL, so the type is checked too.
constexpr int64_t kMaxScore = 2147483647;
constexpr int64_t kMaxTime = 253402300799;

// With "best" and 2147483647 this gives "(typeof(best) = 'integer' AND best BETWEEN 0 AND
// 2147483647)". A NULL has the type 'null', so the first half is false and the whole is false
// rather than NULL; NOT around it then still finds the record. The brackets let the condition be
// joined to others with AND or OR.
std::string SoundInteger(std::string_view column, int64_t max) {
    return fmt::format("(typeof({0}) = 'integer' AND {0} BETWEEN 0 AND {1})", column, max);
}

// Records of one table that fail `sound`: the first three columns go into the warning, then
// `mend` (a statement ending in a WHERE clause) gives them their sound value.
struct RecordCheck {
    std::string_view table;
    // Exactly three columns, in the order of the placeholders in `warning`.
    std::string_view columns;
    std::string sound;
    std::string mend;
    std::string_view warning;
};

// An UPDATE reads the old row in all its expressions, so the achievement's two CASEs don't affect
// each other. Progress 250 without an unlock time becomes 0; progress 250 unlocked at 5000 becomes
// 100 and keeps 5000; progress 40 with an unlock time of -5 keeps 40 and gets time 0. A mended row
// passes its own check, so it isn't reported again at the next opening.
std::vector<RecordCheck> RecordChecks() {
    const std::string score =
        SoundInteger("best", kMaxScore) + " AND " + SoundInteger("time", kMaxTime);
    const std::string submission =
        SoundInteger("score", kMaxScore) + " AND " + SoundInteger("time", kMaxTime);
    const std::string progress =
        "(typeof(progress) IN ('integer', 'real') AND progress BETWEEN 0 AND 100)";
    const std::string unlock =
        "(unlocked_at IS NULL OR " + SoundInteger("unlocked_at", kMaxTime) + ")";
    return {
        {"leaderboards", "id, best, time", score, "DELETE FROM leaderboards",
         "GameServices: the best of '{}' ({} at {}) is no score; dropped"},
        {"scores", "leaderboard, score, time", submission, "DELETE FROM scores",
         "GameServices: a submission on '{}' ({} at {}) is no score; dropped"},
        // Progress read wrong is 0, or 100 once unlocked; an unlock time read wrong is the
        // epoch, so the unlock stays.
        {"achievements", "id, progress, unlocked_at", progress + " AND " + unlock,
         fmt::format("UPDATE achievements SET progress = CASE WHEN {0} THEN progress WHEN "
                     "unlocked_at IS NULL THEN 0 ELSE 100 END, unlocked_at = CASE WHEN {1} "
                     "THEN unlocked_at ELSE 0 END",
                     progress, unlock),
         "GameServices: achievement '{}' holds progress '{}' unlocked at '{}'; mended"},
    };
}

}  // namespace

std::unique_ptr<GameServicesStore> GameServicesStore::Open(const fs::path& file) {
    std::unique_ptr<GameServicesStore> store;
    // Runs against the database being opened and hands its result out through `store`, which is
    // filled only when every statement was prepared.
    const SqliteDatabase::Setup setup = [&store](SqliteDatabase& db) {
        // A failed try takes its statements with it before the file is set aside.
        std::unique_ptr<GameServicesStore> attempt(new GameServicesStore());
        if (!attempt->Prepare(db)) {
            return false;
        }
        store = std::move(attempt);
        return true;
    };
    std::unique_ptr<SqliteDatabase> db;
    if (!file.empty()) {
        db = SqliteDatabase::Open(file, kMessages, kShape, setup);
    }
    // A database is taken to mean that `setup` succeeded, so `store` is set here. The path is kept
    // only for a file; an empty one marks records in memory.
    if (db) {
        store->m_file = file;
    } else {
        db = SqliteDatabase::OpenInMemory(kMessages, kShape, setup);
    }
    if (!db) {
        // Only a machine out of memory gets here: every record then fails with an error line.
        return std::unique_ptr<GameServicesStore>(new GameServicesStore());
    }
    // The statements were prepared on this same database object; moving its pointer leaves the
    // object in place. Mending needs `m_db`, so it comes after.
    store->m_db = std::move(db);
    store->MendRecords();
    return store;
}

// The query and the mend share one WHERE clause, so what is logged is what gets changed. The query
// is reset before its table is written. A mend that fails is logged, and the remaining tables are
// still checked.
void GameServicesStore::MendRecords() {
    for (const RecordCheck& check : RecordChecks()) {
        const std::string unsound = fmt::format(" WHERE NOT ({})", check.sound);
        const std::string select =
            fmt::format("SELECT {} FROM {}{}", check.columns, check.table, unsound);
        SqliteStatement found = m_db->Prepare(select.c_str());
        bool any = false;
        while (found.Advance() == Step::Row) {
            any = true;
            spdlog::warn(fmt::runtime(check.warning), found.Text(0), found.Text(1), found.Text(2));
        }
        found.Reset();
        if (any && !m_db->Execute((check.mend + unsound).c_str())) {
            spdlog::error("GameServices: mending the {} of '{}' failed ({})", check.table,
                          m_file.empty() ? std::string("memory") : m_file.string(), LastError());
        }
    }
}

// An upsert inserts the first record of an id and otherwise weighs the new values against the
// stored ones. The best changes only on a strictly higher score: 500 at time 10 followed by 500 at
// time 20 keeps time 10. The unlock CASE has no ELSE, so progress under 100 offers NULL and
// coalesce keeps what is stored.
bool GameServicesStore::Prepare(SqliteDatabase& db) {
    // A file of another shape (tables of the same names with other columns) fails here.
    return db.PrepareAll({
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_addScore, "INSERT INTO scores (leaderboard, score, time) VALUES (?1, ?2, ?3)"},
        {&m_raiseBest,
         "INSERT INTO leaderboards (id, best, time) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (id) DO UPDATE SET best = excluded.best, time = excluded.time "
         "WHERE excluded.best > leaderboards.best"},
        // Everything from the first submission past the kept ones, counted from the newest.
        {&m_trimHistory,
         "DELETE FROM scores WHERE leaderboard = ?1 AND serial <= (SELECT serial FROM scores "
         "WHERE leaderboard = ?1 ORDER BY serial DESC LIMIT 1 OFFSET ?2)"},
        {&m_selectBest, "SELECT best, time FROM leaderboards WHERE id = ?1"},
        {&m_selectHistory,
         "SELECT score, time FROM scores WHERE leaderboard = ?1 ORDER BY serial DESC LIMIT ?2"},
        // Progress only rises, and the first unlock's time stays.
        {&m_raiseProgress,
         "INSERT INTO achievements (id, progress, unlocked_at) "
         "VALUES (?1, ?2, CASE WHEN ?2 >= 100.0 THEN ?3 END) "
         "ON CONFLICT (id) DO UPDATE SET progress = max(progress, excluded.progress), "
         "unlocked_at = coalesce(unlocked_at, excluded.unlocked_at)"},
        {&m_selectAchievement, "SELECT id, progress, unlocked_at FROM achievements WHERE id = ?1"},
        {&m_selectAchievements, "SELECT id, progress, unlocked_at FROM achievements ORDER BY id"},
    });
}

std::string_view GameServicesStore::LastError() const {
    // Without a database every statement is empty, and memory is what ran out.
    return m_db ? std::string_view(m_db->lastError()) : std::string_view("out of memory");
}

void GameServicesStore::ReportReadFailure() const {
    spdlog::error("GameServices: reading '{}' failed ({})",
                  m_file.empty() ? std::string("memory") : m_file.string(), LastError());
}

// The chain stops at the first statement that fails, and only COMMIT makes the rest last. Trimming
// skips the newest 100 submissions of the leaderboard: with 101 it finds the oldest and deletes
// it, while with 100 or fewer the inner query gives NULL and nothing is deleted.
bool GameServicesStore::RecordScore(std::string_view leaderboard, int64_t score, int64_t time) {
    const bool ok = m_begin.Run() && m_addScore.Bind(leaderboard, score, time).Run() &&
                    m_raiseBest.Bind(leaderboard, score, time).Run() &&
                    m_trimHistory.Bind(leaderboard, kHistoryKept).Run() && m_commit.Run();
    if (ok) {
        m_failures.Worked(m_file);
        return true;
    }
    // The error is read before the rollback, which would replace it.
    m_failures.Failed(fmt::format("GameServices: score {} on '{}' not recorded ({})", score,
                                  leaderboard, LastError()));
    // A BEGIN that failed leaves nothing to roll back, and some SQLite errors end the transaction
    // themselves. One left open would make the next BEGIN fail.
    if (m_db && m_db->InTransaction()) {
        m_rollback.Run();
    }
    return false;
}

// With a best of 900, a call with 700 returns true and adds no submission, while 1200 is recorded.
// A failed read looks like a missing best, but the upsert in RecordScore compares again, so the
// stored best can't drop.
bool GameServicesStore::RaiseBest(std::string_view leaderboard, int64_t best, int64_t time) {
    const std::optional<Score> current = Best(leaderboard);
    return (current && current->score >= best) || RecordScore(leaderboard, best, time);
}

// A missing leaderboard and a failed read both give nothing; only the failure is logged.
std::optional<GameServicesStore::Score> GameServicesStore::Best(
    std::string_view leaderboard) const {
    const Step step = m_selectBest.Bind(leaderboard).Advance();
    std::optional<Score> best;
    if (step == Step::Row) {
        best = Score{m_selectBest.Int64(0), m_selectBest.Int64(1)};
    } else if (step == Step::Failed) {
        ReportReadFailure();
    }
    m_selectBest.Reset();
    return best;
}

// SQLite takes a negative LIMIT as no limit, so a negative `count` gives every kept submission.
// When reading fails partway, the rows read so far are returned.
std::vector<GameServicesStore::Score> GameServicesStore::History(std::string_view leaderboard,
                                                                 int count) const {
    m_selectHistory.Bind(leaderboard, count);
    std::vector<Score> scores;
    Step step = Step::Failed;
    while ((step = m_selectHistory.Advance()) == Step::Row) {
        scores.push_back({m_selectHistory.Int64(0), m_selectHistory.Int64(1)});
    }
    if (step == Step::Failed) {
        ReportReadFailure();
    }
    m_selectHistory.Reset();
    return scores;
}

// A single statement outside BEGIN is a transaction by itself in SQLite. A report of 100 at time
// 50 followed by 30 at time 80 leaves 100, unlocked at 50.
bool GameServicesStore::RecordProgress(std::string_view achievement, double percent, int64_t time) {
    if (m_raiseProgress.Bind(achievement, percent, time).Run()) {
        m_failures.Worked(m_file);
        return true;
    }
    m_failures.Failed(
        fmt::format("GameServices: progress of '{}' not recorded ({})", achievement, LastError()));
    return false;
}

// Expects a statement standing on a row with the columns id, progress and unlocked_at in that
// order, as both achievement queries select them.
GameServicesStore::Achievement GameServicesStore::ReadAchievement(
    const SqliteStatement& statement) {
    Achievement achievement;
    achievement.id = statement.Text(0);
    achievement.percent = statement.Double(1);
    // A NULL read as an integer would be 0, which is also a real unlock time after mending, so the
    // type decides.
    if (statement.ColumnType(2) != SqliteStatement::Type::Null) {
        achievement.unlockedAt = statement.Int64(2);
    }
    return achievement;
}

std::optional<GameServicesStore::Achievement> GameServicesStore::FindAchievement(
    std::string_view id) const {
    const Step step = m_selectAchievement.Bind(id).Advance();
    std::optional<Achievement> found;
    if (step == Step::Row) {
        found = ReadAchievement(m_selectAchievement);
    } else if (step == Step::Failed) {
        ReportReadFailure();
    }
    m_selectAchievement.Reset();
    return found;
}

// The query has no parameters to bind; the reset alone makes the next call start from the first
// row.
std::vector<GameServicesStore::Achievement> GameServicesStore::Achievements() const {
    std::vector<Achievement> achievements;
    Step step = Step::Failed;
    while ((step = m_selectAchievements.Advance()) == Step::Row) {
        achievements.push_back(ReadAchievement(m_selectAchievements));
    }
    if (step == Step::Failed) {
        ReportReadFailure();
    }
    m_selectAchievements.Reset();
    return achievements;
}

}  // namespace platformservices

/*
 * Keeps game scores and achievement progress in an SQLite database, through statements prepared
 * once at opening and reused until the store is destroyed. Opening tries the given path, then a
 * fresh database after moving an unreadable one aside, and falls back to memory, so the caller
 * gets a store object in each case. Writes go through one run-and-reset helper, which leaves the
 * error text in a shared field for the log line; reads step their statement themselves and must
 * reset it before returning. A score is written as an explicit transaction over three statements,
 * while achievement progress is a single upsert.
 */
#include "engine/services/GameServicesStore.h"

#include "engine/PrefsDatabase.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long a call waits for a lock held by another connection before SQLite gives up with a busy
// error.
constexpr int kBusyTimeoutMs = 2000;

// Run at each opening, so each statement must be harmless on a database that already has its
// tables. `serial` aliases the rowid and so grows with each insert, which lets the history be
// ordered by it even when two submissions share a time.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS leaderboards ("
    "id TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, time INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS scores (serial INTEGER PRIMARY KEY, "
    "leaderboard TEXT NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS scores_by_leaderboard ON scores (leaderboard, serial)",
    "CREATE TABLE IF NOT EXISTS achievements ("
    "id TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL, unlocked_at INTEGER) WITHOUT ROWID",
};

// Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_STATIC makes SQLite keep the caller's pointer instead of copying. The length is passed
// explicitly because a string_view need not end in a null.
void BindOne(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
void BindOne(sqlite3_stmt* statement, int index, int value) {
    sqlite3_bind_int(statement, index, value);
}
void BindOne(sqlite3_stmt* statement, int index, int64_t value) {
    sqlite3_bind_int64(statement, index, value);
}
void BindOne(sqlite3_stmt* statement, int index, double value) {
    sqlite3_bind_double(statement, index, value);
}

// Binds the parameters ?1, ?2... in order. Texts are not copied: the statement must run
// before they go away.
template <class... Args>
sqlite3_stmt* Bind(sqlite3_stmt* statement, const Args&... args) {
    // SQLite numbers parameters from 1, hence the increment before use; the comma fold runs left
    // to right, so the argument order must match ?1, ?2 in the SQL.
    int index = 0;
    (BindOne(statement, ++index, args), ...);
    return statement;
}

// A reset alone keeps the bindings, so they are cleared too; otherwise the statement would hold on
// to text pointers whose strings may be gone. The reset also ends the read a stepped SELECT keeps
// open.
void Finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::unique_ptr<GameServicesStore> InMemoryAfter(const std::string& reason) {
    spdlog::error("GameServices: {}; scores and achievements stay in memory this run", reason);
    return GameServicesStore::Open({});
}

}  // namespace

std::unique_ptr<GameServicesStore> GameServicesStore::Open(const fs::path& file) {
    if (file.empty()) {
        return OpenInMemory();
    }
    // A failure to create the folder is not examined here: opening the database then fails as well
    // and supplies the reason that gets logged.
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    std::unique_ptr<GameServicesStore> store;
    bool busy = false;
    std::string error = TryOpen(file, store, busy);
    if (error.empty()) {
        return store;
    }
    // A database locked by someone else may be perfectly sound, so it must be ruled out before the
    // move-aside step below.
    if (busy) {
        return InMemoryAfter(fmt::format("'{}' is in use ({})", file.string(), error));
    }
    // With nothing at the path there is no damaged database to preserve, so the trouble lies in
    // creating one and a second attempt is not made.
    if (!fs::exists(file, ec)) {
        return InMemoryAfter(fmt::format("cannot create '{}' ({})", file.string(), error));
    }
    const fs::path aside = PrefsDatabase::MoveAside(file);
    if (aside.empty()) {
        return InMemoryAfter(
            fmt::format("cannot read '{}' ({}) nor move it aside", file.string(), error));
    }
    spdlog::error("GameServices: cannot read '{}' ({}); moved it to '{}' and starting afresh",
                  file.string(), error, aside.string());
    // The move has freed the path, so this attempt creates an empty database under the original
    // name.
    error = TryOpen(file, store, busy);
    if (!error.empty()) {
        return InMemoryAfter(fmt::format("cannot create '{}' ({})", file.string(), error));
    }
    return store;
}

std::unique_ptr<GameServicesStore> GameServicesStore::OpenInMemory() {
    std::unique_ptr<GameServicesStore> store;
    bool busy = false;
    const std::string error = TryOpen(":memory:", store, busy);
    if (!error.empty()) {
        // Only a machine out of memory gets here: every record then fails with an error line.
        spdlog::error("GameServices: cannot keep records even in memory ({})", error);
        return std::unique_ptr<GameServicesStore>(new GameServicesStore({}, nullptr));
    }
    // TryOpen stored ":memory:" as the path; clearing it makes file() report an in-memory store.
    store->m_file.clear();
    return store;
}

// From construction on, `store` owns the handle, so each early return closes it, after the error
// text has been copied into the returned string. `out` is set only on success and `busy` only on
// failure.
std::string GameServicesStore::TryOpen(const fs::path& file,
                                       std::unique_ptr<GameServicesStore>& out, bool& busy) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle exists even when opening failed and must be closed either way.
    std::unique_ptr<GameServicesStore> store(new GameServicesStore(file, db));
    if (rc != SQLITE_OK) {
        busy = IsBusy(rc);
        return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Write-ahead journal with a sync at every commit: a commit is either whole on disk or
    // absent, whenever the process dies.
    bool ready = store->Execute("PRAGMA journal_mode = WAL") &&
                 store->Execute("PRAGMA synchronous = FULL") && store->QuickCheck();
    // After the first failure the remaining statements are skipped, so the handle's error code and
    // m_lastError still describe that failure when they are read below.
    for (const char* sql : kSchema) {
        ready = ready && store->Execute(sql);
    }
    // A file of another shape (tables of the same names with other columns) fails here.
    ready = ready && store->Prepare();
    if (!ready) {
        busy = IsBusy(sqlite3_errcode(db));
        return store->m_lastError;
    }
    out = std::move(store);
    return {};
}

GameServicesStore::GameServicesStore(fs::path file, sqlite3* db)
    : m_file(std::move(file)), m_db(db) {}

// Finalizing or closing null does nothing, so this also serves a store whose preparation stopped
// halfway or that has no database. Statements go before the connection they belong to.
GameServicesStore::~GameServicesStore() {
    for (sqlite3_stmt* statement :
         {m_begin, m_commit, m_rollback, m_addScore, m_raiseBest, m_trimHistory, m_selectBest,
          m_selectHistory, m_raiseProgress, m_selectAchievement, m_selectAchievements}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(m_db);
}

// Compiles the statements against the tables, which is what exposes missing columns. BEGIN
// IMMEDIATE takes the write lock at once, so a competing writer is met before any row is changed.
// An equal score fails the strict comparison in the best-score upsert, so the earlier time stays.
bool GameServicesStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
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
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) != SQLITE_OK) {
            return Fail();
        }
    }
    return true;
}

bool GameServicesStore::QuickCheck() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return Fail();
    }
    const int rc = sqlite3_step(check);
    const bool ok =
        rc == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!ok) {
        m_lastError = rc == SQLITE_ROW ? "integrity check failed" : sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(check);
    return ok;
}

bool GameServicesStore::Execute(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        return Fail();
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE || Fail();
    sqlite3_finalize(statement);
    return ok;
}

// Fail() must copy the message before Finish() touches the statement. One step completes a write
// that returns no rows.
bool GameServicesStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW || Fail();
    Finish(statement);
    return ok;
}

bool GameServicesStore::Fail() {
    m_lastError = sqlite3_errmsg(m_db);
    return false;
}

void GameServicesStore::ReportReadFailure() const {
    spdlog::error("GameServices: reading '{}' failed ({})",
                  m_file.empty() ? std::string("memory") : m_file.string(), sqlite3_errmsg(m_db));
}

// The submission, the best and the trimming commit together or not at all; the && chain stops at
// the first refusal. With 101 submissions on a leaderboard, OFFSET 100 from the newest finds the
// oldest one and deletes it; with 100 or fewer the subquery is null and nothing is deleted.
bool GameServicesStore::RecordScore(std::string_view leaderboard, int64_t score, int64_t time) {
    const bool ok = Run(m_begin) && Run(Bind(m_addScore, leaderboard, score, time)) &&
                    Run(Bind(m_raiseBest, leaderboard, score, time)) &&
                    Run(Bind(m_trimHistory, leaderboard, kHistoryKept)) && Run(m_commit);
    if (ok) {
        return true;
    }
    // Logged before the rollback, which would overwrite m_lastError if it failed too.
    spdlog::error("GameServices: score {} on '{}' not recorded ({})", score, leaderboard,
                  m_lastError);
    // Autocommit is off only inside a transaction. It is on when BEGIN was refused or when SQLite
    // has already rolled back by itself, and a ROLLBACK would then be an error.
    if (m_db && !sqlite3_get_autocommit(m_db)) {
        Run(m_rollback);
    }
    return false;
}

// A failed read is logged and returns nothing, so the caller cannot tell it from a leaderboard
// without scores.
std::optional<GameServicesStore::Score> GameServicesStore::Best(
    std::string_view leaderboard) const {
    sqlite3_stmt* select = Bind(m_selectBest, leaderboard);
    const int rc = sqlite3_step(select);
    std::optional<Score> best;
    if (rc == SQLITE_ROW) {
        best = Score{sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)};
    } else if (rc != SQLITE_DONE) {
        ReportReadFailure();
    }
    Finish(select);
    return best;
}

// Rows read before a failure are still returned. SQLite treats a negative LIMIT as no limit, so a
// negative `count` yields the whole kept history.
std::vector<GameServicesStore::Score> GameServicesStore::History(std::string_view leaderboard,
                                                                 int count) const {
    sqlite3_stmt* select = Bind(m_selectHistory, leaderboard, count);
    std::vector<Score> scores;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        scores.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)});
    }
    if (rc != SQLITE_DONE) {
        ReportReadFailure();
    }
    Finish(select);
    return scores;
}

// A lone statement is its own transaction, so no BEGIN or COMMIT is needed. Reports of 40, 30,
// then 100 at time 500 and 100 at time 900 leave progress 40, 40, 100, 100 and an unlock time of
// 500.
bool GameServicesStore::RecordProgress(std::string_view achievement, double percent, int64_t time) {
    if (Run(Bind(m_raiseProgress, achievement, percent, time))) {
        return true;
    }
    spdlog::error("GameServices: progress of '{}' not recorded ({})", achievement, m_lastError);
    return false;
}

// The statement must stand on a row whose columns are id, progress and unlocked_at, as both
// achievement queries select them. The text is fetched before its byte count, so the count refers
// to the UTF-8 form, and it is copied because the next step or reset invalidates it.
GameServicesStore::Achievement GameServicesStore::ReadAchievement(sqlite3_stmt* statement) {
    Achievement achievement;
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    achievement.id.assign(id ? id : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    achievement.percent = sqlite3_column_double(statement, 1);
    if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
        achievement.unlockedAt = sqlite3_column_int64(statement, 2);
    }
    return achievement;
}

std::optional<GameServicesStore::Achievement> GameServicesStore::FindAchievement(
    std::string_view id) const {
    sqlite3_stmt* select = Bind(m_selectAchievement, id);
    const int rc = sqlite3_step(select);
    std::optional<Achievement> found;
    if (rc == SQLITE_ROW) {
        found = ReadAchievement(select);
    } else if (rc != SQLITE_DONE) {
        ReportReadFailure();
    }
    Finish(select);
    return found;
}

// The query takes no parameters, so it is stepped without Bind(), but it still needs the reset at
// the end to start from the first row next time.
std::vector<GameServicesStore::Achievement> GameServicesStore::Achievements() const {
    std::vector<Achievement> achievements;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(m_selectAchievements)) == SQLITE_ROW) {
        achievements.push_back(ReadAchievement(m_selectAchievements));
    }
    if (rc != SQLITE_DONE) {
        ReportReadFailure();
    }
    Finish(m_selectAchievements);
    return achievements;
}

}  // namespace engine

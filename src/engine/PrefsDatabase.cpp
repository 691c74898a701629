#include "engine/PrefsDatabase.h"

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int ClampToInt(sqlite3_int64 value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   std::vector<Row>& rows) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::unique_ptr<PrefsDatabase> database;
    bool busy = false;
    std::string error = TryOpen(file, database, rows, busy);
    if (error.empty()) {
        return database;
    }
    rows.clear();
    if (busy) {
        spdlog::error("Prefs: '{}' is in use ({}); settings stay in memory this run", file.string(),
                      error);
        return nullptr;
    }
    if (!std::filesystem::exists(file, ec)) {
        spdlog::error("Prefs: cannot create '{}' ({}); settings stay in memory this run",
                      file.string(), error);
        return nullptr;
    }
    const std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) {
        spdlog::error(
            "Prefs: cannot read '{}' ({}) nor move it aside; settings stay in memory "
            "this run",
            file.string(), error);
        return nullptr;
    }
    spdlog::error("Prefs: cannot read '{}' ({}); moved it to '{}' and starting from defaults",
                  file.string(), error, aside.string());
    error = TryOpen(file, database, rows, busy);
    if (!error.empty()) {
        spdlog::error("Prefs: cannot create '{}' ({}); settings stay in memory this run",
                      file.string(), error);
        return nullptr;
    }
    return database;
}

std::string PrefsDatabase::TryOpen(const std::filesystem::path& file,
                                   std::unique_ptr<PrefsDatabase>& out, std::vector<Row>& rows,
                                   bool& busy) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle exists even when opening failed and must be closed either way.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(file, db));
    if (rc != SQLITE_OK) {
        busy = IsBusy(rc);
        return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Write-ahead journal with a sync at every commit: a commit is either whole on disk
    // or absent, whenever the process dies.
    const bool ready = database->Execute("PRAGMA journal_mode = WAL") &&
                       database->Execute("PRAGMA synchronous = FULL") && database->QuickCheck() &&
                       database->Execute(
                           "CREATE TABLE IF NOT EXISTS prefs ("
                           "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
                       database->Prepare() && database->ReadAll(rows);
    if (!ready) {
        busy = IsBusy(sqlite3_errcode(db));
        return database->m_lastError;
    }
    out = std::move(database);
    return {};
}

std::filesystem::path PrefsDatabase::MoveAside(const std::filesystem::path& file) {
    const std::string base =
        fmt::format(".corrupt-{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    std::string suffix = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(WithSuffix(file, suffix), ec); ++n) {
        suffix = fmt::format("{}-{}", base, n);
    }
    const std::filesystem::path aside = WithSuffix(file, suffix);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        return {};
    }
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* sidecar : kSidecars) {
        const std::filesystem::path from = WithSuffix(file, sidecar);
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, WithSuffix(aside, sidecar), ec);
            if (ec) {
                std::filesystem::remove(from, ec);
            }
        }
    }
    return aside;
}

PrefsDatabase::PrefsDatabase(std::filesystem::path file, sqlite3* db)
    : m_file(std::move(file)), m_db(db) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {m_begin, m_commit, m_rollback, m_upsert, m_delete}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(m_db);
}

bool PrefsDatabase::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) != SQLITE_OK) {
            return Fail();
        }
    }
    return true;
}

bool PrefsDatabase::QuickCheck() {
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

bool PrefsDatabase::ReadAll(std::vector<Row>& rows) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        return Fail();
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!key) {
            continue;
        }
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                rows.emplace_back(key, ClampToInt(sqlite3_column_int64(select, 1)));
                break;
            case SQLITE_TEXT:
                rows.emplace_back(
                    key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                     sqlite3_column_bytes(select, 1)));
                break;
            default:
                spdlog::warn("Prefs: key '{}' holds neither an integer nor a text, ignored", key);
                break;
        }
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        Fail();
    }
    sqlite3_finalize(select);
    return ok;
}

bool PrefsDatabase::Execute(const char* sql) {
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

bool PrefsDatabase::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW || Fail();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool PrefsDatabase::Fail() {
    m_lastError = sqlite3_errmsg(m_db);
    return false;
}

bool PrefsDatabase::Begin() {
    return Step(m_begin);
}

bool PrefsDatabase::Put(std::string_view key, int value) {
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, value);
    return Step(m_upsert);
}

bool PrefsDatabase::Put(std::string_view key, std::string_view value) {
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return Step(m_upsert);
}

bool PrefsDatabase::Remove(std::string_view key) {
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(m_delete);
}

bool PrefsDatabase::Commit() {
    return Step(m_commit);
}

void PrefsDatabase::Rollback() {
    if (!sqlite3_get_autocommit(m_db)) {
        Step(m_rollback);
    }
}

}  // namespace engine

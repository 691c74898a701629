#include "engine/SqliteDatabase.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Failures of the machine rather than of the file: the disk, the folder's rights, memory.
// Such a file is kept; anything else SQLite reports (corrupt, not a database, a schema the
// store cannot use) means the file itself is damaged.
bool IsTrouble(int code) {
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// "file:" URI of a path, so that query parameters can follow it.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri;
}

// Renames an unreadable file, and any journal beside it, to a free "<file>.corrupt-<date>"
// name; gives the new path, or empty when it cannot be moved.
fs::path MoveAside(const fs::path& file) {
    const std::string base =
        fmt::format(".corrupt-{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    std::string suffix = base;
    std::error_code ec;
    for (int n = 1; fs::exists(WithSuffix(file, suffix), ec); ++n) {
        suffix = fmt::format("{}-{}", base, n);
    }
    const fs::path aside = WithSuffix(file, suffix);
    fs::rename(file, aside, ec);
    if (ec) {
        return {};
    }
    // A journal left beside the old file must not be replayed into the new one.
    for (const char* sidecar : kSidecars) {
        const fs::path from = WithSuffix(file, sidecar);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(aside, sidecar), ec);
            if (ec) {
                fs::remove(from, ec);
            }
        }
    }
    return aside;
}

}  // namespace

// One try at opening a file: the database, or why it cannot be used.
struct SqliteDatabase::Attempt {
    std::unique_ptr<SqliteDatabase> database;
    std::string error;
    // Another connection holds the file: it is fine, only not ours this run.
    bool busy = false;
    // The machine let the file down, not the file itself.
    bool trouble = false;
};

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const fs::path& file, const Messages& messages,
                                                     const Shape& shape, const Setup& setup,
                                                     const Setup& readKept) {
    const auto giveUp = [&messages](const std::string& reason) {
        spdlog::error("{}: {}; {}", messages.owner, reason, messages.withoutFile);
        return std::unique_ptr<SqliteDatabase>();
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    Attempt attempt = TryOpen(file, shape, setup);
    if (attempt.database) {
        return std::move(attempt.database);
    }
    if (attempt.busy) {
        return giveUp(fmt::format("'{}' is in use ({})", file.string(), attempt.error));
    }
    if (!fs::exists(file, ec)) {
        return giveUp(fmt::format("cannot create '{}' ({})", file.string(), attempt.error));
    }
    if (attempt.trouble) {
        if (readKept && TryRead(file, readKept).database) {
            spdlog::error("{}: cannot write to '{}' ({}); {}", messages.owner, file.string(),
                          attempt.error, messages.readOnly);
            return nullptr;
        }
        return giveUp(
            fmt::format("cannot open '{}' ({}), kept it as it is", file.string(), attempt.error));
    }
    SqliteSalvage salvage;
    if (const auto damaged = OpenImmutable(file)) {
        salvage.ReadFrom(damaged->m_db, shape.tables);
    }
    const fs::path aside = MoveAside(file);
    if (aside.empty()) {
        return giveUp(
            fmt::format("cannot read '{}' ({}) nor move it aside", file.string(), attempt.error));
    }
    const std::string damage = std::move(attempt.error);
    attempt = TryOpen(file, shape, setup, &salvage);
    if (attempt.database && salvage.kept() > 0) {
        spdlog::error(
            "{}: cannot read '{}' ({}); moved it to '{}' and kept the {} records that "
            "still read whole",
            messages.owner, file.string(), damage, aside.string(), salvage.kept());
    } else {
        spdlog::error("{}: cannot read '{}' ({}); moved it to '{}' and {}", messages.owner,
                      file.string(), damage, aside.string(), messages.afterMoveAside);
    }
    if (!attempt.database) {
        return giveUp(fmt::format("cannot create '{}' ({})", file.string(), attempt.error));
    }
    return std::move(attempt.database);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenInMemory(const Messages& messages,
                                                             const Shape& shape,
                                                             const Setup& setup) {
    Attempt attempt = TryOpen(":memory:", shape, setup);
    if (!attempt.database) {
        spdlog::error("{}: cannot keep records even in memory ({})", messages.owner, attempt.error);
    }
    return std::move(attempt.database);
}

SqliteDatabase::Attempt SqliteDatabase::TryOpen(const fs::path& file, const Shape& shape,
                                                const Setup& setup, SqliteSalvage* salvage) {
    // A file made now holds nothing yet: it is set up without a sync at every step and made
    // durable once, by a checkpoint, before anything is saved in it.
    std::error_code ec;
    const bool fresh = !fs::exists(file, ec) || fs::file_size(file, ec) == 0;
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle exists even when opening failed and must be closed either way.
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db));
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        return {nullptr, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), IsBusy(code),
                IsTrouble(code)};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file SQLite could only open for reading (the file refuses writing) passes every read:
    // it is kept, before the store prepares anything on the connection.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {nullptr, "the file cannot be written", false, true};
    }
    const bool ready =
        database->Execute(fresh ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL") &&
        database->Execute("PRAGMA journal_mode = WAL") && database->IntegrityCheck() &&
        database->MakeTables(shape, salvage) &&
        (!fresh || (database->Execute("PRAGMA synchronous = FULL") &&
                    database->Execute("PRAGMA wal_checkpoint(TRUNCATE)"))) &&
        setup(*database);
    if (!ready) {
        const int code = database->m_lastErrorCode;
        return {nullptr, database->m_lastError, IsBusy(code), IsTrouble(code)};
    }
    return {std::move(database), {}, false, false};
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenImmutable(const fs::path& file) {
    sqlite3* db = nullptr;
    // Immutable: no lock, no journal, nothing created beside the file.
    const std::string uri = FileUri(file) + "?immutable=1";
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(db));
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    return database;
}

SqliteDatabase::Attempt SqliteDatabase::TryRead(const fs::path& file, const Setup& readKept) {
    std::unique_ptr<SqliteDatabase> database = OpenImmutable(file);
    if (!database) {
        return {nullptr, "cannot open the file to read it", false, false};
    }
    if (!database->IntegrityCheck() || !readKept(*database)) {
        return {nullptr, database->m_lastError, false, false};
    }
    return {std::move(database), {}, false, false};
}

SqliteDatabase::SqliteDatabase(sqlite3* db) : m_db(db) {}

SqliteDatabase::~SqliteDatabase() {
    // A statement left behind would keep the file open after this object is gone.
    assert(!m_db || !sqlite3_next_stmt(m_db, nullptr));
    sqlite3_close_v2(m_db);
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail();
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(*this, statement);
}

bool SqliteDatabase::PrepareAll(
    std::initializer_list<std::pair<SqliteStatement*, const char*>> statements) {
    for (const auto& [statement, sql] : statements) {
        *statement = Prepare(sql);
        if (!*statement) {
            return false;
        }
    }
    return true;
}

bool SqliteDatabase::Execute(const char* sql) {
    SqliteStatement statement = Prepare(sql);
    return statement && statement.Run();
}

bool SqliteDatabase::InTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

bool SqliteDatabase::MakeTables(const Shape& shape, SqliteSalvage* salvage) {
    // One transaction: a fresh file costs one commit, and a salvaged one is whole or absent.
    bool ok = Execute("BEGIN");
    for (const char* sql : shape.schema) {
        ok = ok && Execute(sql);
    }
    if (ok && salvage) {
        salvage->WriteTo(m_db);
    }
    ok = ok && Execute("COMMIT");
    if (!ok && InTransaction()) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

// The full check, not the quick one: a quick check passes indexes out of step with their
// tables and rows out of key order, which later reads and writes then trip over.
bool SqliteDatabase::IntegrityCheck() {
    SqliteStatement check = Prepare("PRAGMA integrity_check");
    if (!check) {
        return false;
    }
    const SqliteStatement::Step step = check.Advance();
    if (step == SqliteStatement::Step::Failed) {
        return false;
    }
    if (step == SqliteStatement::Step::Row && check.Text(0) == "ok") {
        return true;
    }
    // The check's report may run over lines; the log line keeps to one.
    std::string report(step == SqliteStatement::Step::Row ? check.Text(0) : "");
    std::replace(report.begin(), report.end(), '\n', ' ');
    m_lastError = report.empty() ? std::string("integrity check failed")
                                 : fmt::format("integrity check failed: {}", report);
    m_lastErrorCode = SQLITE_CORRUPT;
    return false;
}

bool SqliteDatabase::Fail() {
    m_lastError = sqlite3_errmsg(m_db);
    m_lastErrorCode = sqlite3_extended_errcode(m_db);
    return false;
}

}  // namespace engine

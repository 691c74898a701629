#include "engine/PrefsDatabase.h"

#include <spdlog/spdlog.h>

#include <limits>

namespace engine {

namespace {

constexpr SqliteDatabase::Messages kMessages{"Prefs", "settings stay in memory this run",
                                             "starting from defaults"};

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"};
constexpr SqliteSalvage::Table kTables[] = {{"prefs", "key"}};
constexpr SqliteDatabase::Shape kShape{kSchema, kTables};

// SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 reads as 2147483647 instead
// of wrapping to a negative number.
int ClampToInt(int64_t value) {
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
    rows.clear();
    std::unique_ptr<PrefsDatabase> database;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::Open(
        file, kMessages, kShape,
        [&](SqliteDatabase& opened) {
            // A failed try takes its statements with it before the file is set aside.
            std::unique_ptr<PrefsDatabase> attempt(new PrefsDatabase(file));
            std::vector<Row> read;
            if (!attempt->Prepare(opened) || !ReadAll(opened, read)) {
                return false;
            }
            database = std::move(attempt);
            rows = std::move(read);
            return true;
        },
        [&](SqliteDatabase& kept) {
            std::vector<Row> read;
            if (!ReadAll(kept, read)) {
                return false;
            }
            rows = std::move(read);
            return true;
        });
    if (!db) {
        return nullptr;
    }
    database->m_db = std::move(db);
    return database;
}

PrefsDatabase::PrefsDatabase(std::filesystem::path file) : m_file(std::move(file)) {}

bool PrefsDatabase::Prepare(SqliteDatabase& db) {
    return db.PrepareAll({
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
    });
}

bool PrefsDatabase::ReadAll(SqliteDatabase& db, std::vector<Row>& rows) {
    SqliteStatement select = db.Prepare("SELECT key, value FROM prefs");
    SqliteStatement::Step step = SqliteStatement::Step::Failed;
    while ((step = select.Advance()) == SqliteStatement::Step::Row) {
        if (select.ColumnType(0) == SqliteStatement::Type::Null) {
            continue;
        }
        const std::string_view key = select.Text(0);
        switch (select.ColumnType(1)) {
            case SqliteStatement::Type::Integer:
                rows.emplace_back(key, ClampToInt(select.Int64(1)));
                break;
            case SqliteStatement::Type::Text:
                rows.emplace_back(key, std::string(select.Text(1)));
                break;
            default:
                spdlog::warn("Prefs: key '{}' holds neither an integer nor a text, ignored", key);
                break;
        }
    }
    // The loop also ends when a step fails, so only Done proves that every row was seen. Rows
    // skipped for their type do not count as a failure.
    return step == SqliteStatement::Step::Done;
}

bool PrefsDatabase::Begin() {
    return m_begin.Run();
}

bool PrefsDatabase::Put(std::string_view key, int value) {
    return m_upsert.Bind(key, value).Run();
}

bool PrefsDatabase::Put(std::string_view key, std::string_view value) {
    return m_upsert.Bind(key, value).Run();
}

bool PrefsDatabase::Remove(std::string_view key) {
    return m_delete.Bind(key).Run();
}

bool PrefsDatabase::Commit() {
    return m_commit.Run();
}

void PrefsDatabase::Rollback() {
    // There is no transaction after a failed Begin, and SQLite ends one by itself on some errors,
    // such as a full disk. ROLLBACK would then be an error of its own.
    if (m_db->InTransaction()) {
        m_rollback.Run();
    }
}

}  // namespace engine

#pragma once

#include "engine/Prefs.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The SQLite file behind Prefs: one table of (key, value) rows on a SqliteDatabase, so a
// commit either happened completely or not at all; a damaged file is set aside and replaced by
// an empty store, one the machine cannot write now is kept and read as far as it can be.
class PrefsDatabase {
public:
    using Row = std::pair<std::string, Prefs::Value>;

    // Null (with an error line) when no file can be used this run; `rows` gets the content,
    // of a kept file too.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               std::vector<Row>& rows);
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    const std::filesystem::path& file() const { return m_file; }

    // One transaction: Begin, any number of Put / Remove, then Commit (or Rollback after a
    // failed step). Each returns false and keeps the reason in lastError() on failure.
    bool Begin();
    bool Put(std::string_view key, int value);
    bool Put(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);
    bool Commit();
    void Rollback();
    const std::string& lastError() const { return m_db->lastError(); }

private:
    explicit PrefsDatabase(std::filesystem::path file);
    bool Prepare(SqliteDatabase& db);
    static bool ReadAll(SqliteDatabase& db, std::vector<Row>& rows);

    std::filesystem::path m_file;
    // Declared before the statements, which must go first.
    std::unique_ptr<SqliteDatabase> m_db;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    SqliteStatement m_upsert;
    SqliteStatement m_delete;
};

}  // namespace engine

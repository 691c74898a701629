#pragma once

#include "engine/Prefs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind Prefs: one table of (key, value) rows, written ahead to a journal
// with full syncs so a commit either happened completely or not at all. Opening checks the
// file; one that cannot be read is renamed aside and replaced by an empty store.
class PrefsDatabase {
public:
    using Row = std::pair<std::string, Prefs::Value>;

    // Null (with an error line) when no file can be used at all; `rows` gets the content.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               std::vector<Row>& rows);
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase();

    const std::filesystem::path& file() const { return m_file; }

    // One transaction: Begin, any number of Put / Remove, then Commit (or Rollback after a
    // failed step). Each returns false and keeps the reason in lastError() on failure.
    bool Begin();
    bool Put(std::string_view key, int value);
    bool Put(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);
    bool Commit();
    void Rollback();
    const std::string& lastError() const { return m_lastError; }

    // Renames an unreadable SQLite file, and any journal beside it, to a free
    // "<file>.corrupt-<date>" name; gives the new path, or empty when it cannot be moved.
    // The other stores of the data folder set their broken files aside the same way.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);

private:
    PrefsDatabase(std::filesystem::path file, sqlite3* db);
    // Empty on success, otherwise the reason the file cannot be used.
    static std::string TryOpen(const std::filesystem::path& file,
                               std::unique_ptr<PrefsDatabase>& out, std::vector<Row>& rows,
                               bool& busy);
    bool Prepare();
    bool ReadAll(std::vector<Row>& rows);
    bool Execute(const char* sql);
    bool QuickCheck();
    bool Step(sqlite3_stmt* statement);
    bool Fail();

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::string m_lastError;
};

}  // namespace engine

#pragma once

#include "engine/SqliteSalvage.h"
#include "engine/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;

namespace engine {

// A SQLite connection for one store of the data folder. Every connection runs on a
// write-ahead journal with a sync at every commit, so a commit is either whole on disk or
// absent whenever the process dies. Opening checks the whole file (every page, index and
// key order); one that SQLite finds damaged (not a database, corrupt, or not in the store's
// shape) is renamed aside (with any journal beside it) to a free "<file>.corrupt-<date>" name
// and replaced by a fresh one holding every row of the store's tables that still reads whole.
// A file that only cannot be opened for writing now (a full disk, a read-only folder, an I/O
// error) is kept as it is for a later run. One thread at a time; statements must go before
// their database.
class SqliteDatabase {
public:
    // The store's words in the error lines of opening: "<owner>: <what went wrong>;
    // <withoutFile>", "<owner>: cannot read ... moved it to '...' and <afterMoveAside>" and,
    // for a kept file that could still be read, "<owner>: cannot write to ...; <readOnly>".
    struct Messages {
        std::string_view owner;
        std::string_view withoutFile;
        std::string_view afterMoveAside;
        std::string_view readOnly = "loaded what it holds, saving is off this run";
    };
    // The store's tables: the statements that make them (run in one transaction when the
    // file lacks them) and the tables whose rows a damaged file hands on.
    struct Shape {
        std::span<const char* const> schema;
        std::span<const SqliteSalvage::Table> tables;
    };
    // Runs on every connection that opened, passed its check and has the store's tables:
    // prepares what the store needs. False, with the reason in lastError(), when the file does
    // not fit; whatever it prepared from the connection must be gone by then.
    using Setup = std::function<bool(SqliteDatabase&)>;

    // Null, with an error line, when no file can be used at all. When the file is kept
    // because it cannot be written, `readKept` (if any) gets a read-only connection to take
    // what the file holds; true when it could.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file,
                                                const Messages& messages, const Shape& shape,
                                                const Setup& setup, const Setup& readKept = {});
    // A database that lives as long as the connection; null, with an error line, only when
    // the machine is out of memory.
    static std::unique_ptr<SqliteDatabase> OpenInMemory(const Messages& messages,
                                                        const Shape& shape, const Setup& setup);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Prepares one statement; an empty one, with the reason in lastError(), on failure.
    SqliteStatement Prepare(const char* sql);
    // Prepares each (target, sql) pair in order; false at the first failure.
    bool PrepareAll(std::initializer_list<std::pair<SqliteStatement*, const char*>> statements);
    // Prepares, runs to its end and drops one statement.
    bool Execute(const char* sql);
    bool InTransaction() const;
    const std::string& lastError() const { return m_lastError; }

private:
    friend class SqliteStatement;
    struct Attempt;

    explicit SqliteDatabase(sqlite3* db);
    // `salvage`, when given, fills the fresh tables.
    static Attempt TryOpen(const std::filesystem::path& file, const Shape& shape,
                           const Setup& setup, SqliteSalvage* salvage = nullptr);
    // The file as it stands, read only, past any lock or journal.
    static std::unique_ptr<SqliteDatabase> OpenImmutable(const std::filesystem::path& file);
    static Attempt TryRead(const std::filesystem::path& file, const Setup& readKept);
    bool MakeTables(const Shape& shape, SqliteSalvage* salvage);
    bool IntegrityCheck();
    // Keeps the connection's latest error as the reason of a failure; always false.
    bool Fail();

    sqlite3* m_db = nullptr;
    std::string m_lastError;
    int m_lastErrorCode = 0;
};

}  // namespace engine

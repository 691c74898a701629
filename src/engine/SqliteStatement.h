#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

// One prepared statement of a SqliteDatabase, finalised with the wrapper. Made by
// SqliteDatabase::Prepare and kept no longer than its database. An empty statement (a failed
// prepare, or default-made) fails every step.
class SqliteStatement {
public:
    enum class Step { Row, Done, Failed };
    enum class Type { Integer, Real, Text, Blob, Null };

    SqliteStatement() = default;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    explicit operator bool() const { return m_statement != nullptr; }

    // Binds the parameters ?1, ?2... in order. Texts are not copied: the statement must run
    // before they go away.
    template <class... Args>
    SqliteStatement& Bind(const Args&... args) {
        int index = 0;
        (BindOne(++index, args), ...);
        return *this;
    }

    // One step; a failure leaves its reason in the database's lastError().
    Step Advance();
    // Runs the statement to its end, then makes it ready for the next use. False on failure.
    bool Run();
    // Rewinds the statement and clears its parameters, ready for the next use.
    void Reset();

    // Columns of the current row. A text stays valid until the next step or reset.
    Type ColumnType(int column) const;
    int64_t Int64(int column) const;
    double Double(int column) const;
    std::string_view Text(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement);

    void BindOne(int index, std::string_view text);
    void BindOne(int index, int value);
    void BindOne(int index, int64_t value);
    void BindOne(int index, double value);

    SqliteDatabase* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace engine

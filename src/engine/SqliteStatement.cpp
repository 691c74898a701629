/*
 * Owns one prepared SQLite statement and steps it, binds its parameters and reads its columns.
 * Callers bind values, then either let Run go through to the end or call Advance for each row,
 * read the columns and call Reset before the next use. A failed step leaves its reason in the
 * database object, which must therefore outlive the statement.
 */
#include "engine/SqliteStatement.h"

#include "engine/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(SqliteDatabase& database, sqlite3_stmt* statement)
    : m_database(&database), m_statement(statement) {}

// The source is left empty, and finalizing a null statement does nothing, so its destructor is
// harmless.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

SqliteStatement::Step SqliteStatement::Advance() {
    // An empty statement has no database to report to, so this failure records no reason.
    if (!m_statement) {
        return Step::Failed;
    }
    switch (sqlite3_step(m_statement)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            // The error is saved right away, before a reset or another call on the connection can
            // replace it.
            m_database->Fail();
            return Step::Failed;
    }
}

bool SqliteStatement::Run() {
    Step step = Step::Row;
    while ((step = Advance()) == Step::Row) {
    }
    // Resetting after a failure too leaves the statement ready for new values; the outcome is
    // already held in step.
    Reset();
    return step == Step::Done;
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    // A reset alone keeps the bound values. Clearing them makes a parameter that is not bound next
    // time NULL instead of a leftover.
    sqlite3_clear_bindings(m_statement);
}

SqliteStatement::Type SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Real;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

int64_t SqliteStatement::Int64(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::Double(int column) const {
    return sqlite3_column_double(m_statement, column);
}

// The view points into memory owned by SQLite and is valid only until the statement is stepped,
// reset or finalized. NULL gives an empty view.
std::string_view SqliteStatement::Text(int column) const {
    // The bytes are counted after the text is made, as SQLite asks.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text) {
        return {};
    }
    return {text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))};
}

void SqliteStatement::BindOne(int index, std::string_view text) {
    // SQLITE_STATIC means the bytes are not copied, so the caller must keep them alive and
    // unchanged until the statement has run and been reset. Parameter indexes start at 1, while
    // column indexes start at 0.
    sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void SqliteStatement::BindOne(int index, int value) {
    sqlite3_bind_int(m_statement, index, value);
}

void SqliteStatement::BindOne(int index, int64_t value) {
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::BindOne(int index, double value) {
    sqlite3_bind_double(m_statement, index, value);
}

}  // namespace engine

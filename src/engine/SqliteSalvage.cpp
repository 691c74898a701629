/*
 * Carries rows from a damaged database to a fresh one through memory. ReadFrom runs first and
 * duplicates the values, so the source connection may be closed before WriteTo inserts them
 * elsewhere. The copies belong to this object until its destructor frees them.
 */
#include "engine/SqliteSalvage.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {

SqliteSalvage::~SqliteSalvage() {
    for (Rows& rows : m_tables) {
        for (sqlite3_value* value : rows.values) {
            sqlite3_value_free(value);
        }
    }
}

void SqliteSalvage::ReadFrom(sqlite3* db, std::span<const Table> tables) {
    for (const Table& table : tables) {
        Rows rows{table.name, 0, {}};
        const std::string select =
            fmt::format("SELECT * FROM {} ORDER BY {}", table.name, table.key);
        // The second scan appends to the same rows. With keys 1 to 10 and damage at 5, the first
        // pass may give 1 to 4 and the second 10 down to 6.
        if (!Scan(db, select + " ASC", rows)) {
            Scan(db, select + " DESC", rows);
        }
        m_tables.push_back(std::move(rows));
    }
}

bool SqliteSalvage::Scan(sqlite3* db, const std::string& sql, Rows& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rows.columns = sqlite3_column_count(statement);
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int column = 0; column < rows.columns; ++column) {
                // A column value is valid only until the next step, so a copy is kept.
                rows.values.push_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
            }
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

void SqliteSalvage::WriteTo(sqlite3* db) {
    for (const Rows& rows : m_tables) {
        std::string sql = fmt::format("INSERT OR IGNORE INTO {} VALUES (?", rows.table);
        for (int column = 1; column < rows.columns; ++column) {
            sql += ", ?";
        }
        sql += ")";
        sqlite3_stmt* insert = nullptr;
        // A table of another shape in the damaged file gives nothing.
        if (rows.values.empty() ||
            sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
            sqlite3_finalize(insert);
            continue;
        }
        // Values lie flat: with 3 columns, the third row starts at index 6.
        for (size_t row = 0; row < rows.values.size(); row += size_t(rows.columns)) {
            for (int column = 0; column < rows.columns; ++column) {
                sqlite3_bind_value(insert, column + 1, rows.values[row + size_t(column)]);
            }
            if (sqlite3_step(insert) == SQLITE_DONE) {
                // An ignored row also ends in SQLITE_DONE but changes nothing, so it adds 0.
                m_kept += size_t(sqlite3_changes(db));
            }
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
}

}  // namespace engine

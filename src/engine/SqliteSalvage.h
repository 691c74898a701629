#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace engine {

// The rows that still read whole in a damaged store file, copied out of it so a fresh file can
// take them. A damaged page ends a scan, so each table is read from both ends of its key.
class SqliteSalvage {
public:
    // A table of the store and the column its rows are ordered by.
    struct Table {
        const char* name;
        const char* key;
    };

    SqliteSalvage() = default;
    SqliteSalvage(const SqliteSalvage&) = delete;
    SqliteSalvage& operator=(const SqliteSalvage&) = delete;
    ~SqliteSalvage();

    // Reads what it can of each table from `db`, a read-only connection to the damaged file.
    void ReadFrom(sqlite3* db, std::span<const Table> tables);
    // Inserts the rows into the tables of the same names in `db`, inside the caller's
    // transaction; a row a table refuses (a key met already, a missing value, another shape)
    // is left out.
    void WriteTo(sqlite3* db);
    // Rows inserted by WriteTo.
    size_t kept() const { return m_kept; }

private:
    struct Rows {
        std::string table;
        int columns = 0;
        // Row after row, `columns` values each.
        std::vector<sqlite3_value*> values;
    };
    // Appends rows until the scan ends; true when it reached the end of the table.
    static bool Scan(sqlite3* db, const std::string& sql, Rows& rows);

    std::vector<Rows> m_tables;
    size_t m_kept = 0;
};

}  // namespace engine

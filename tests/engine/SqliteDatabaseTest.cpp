/*
 * Checks how a store file is opened, refused and replaced, and how prepared statements run against
 * it. Each test opens through SqliteDatabase with the same messages, mostly with the one-table
 * notes shape, and passes a callback that accepts or refuses the opened database. The outcome is
 * then read from the statements, from the files left in the test's own folder and from the
 * captured log lines.
 */
#include "engine/Log.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SqliteDatabase;
using engine::SqliteStatement;
namespace fs = std::filesystem;

// The log checks below spell these out: the first text starts a line, the second ends it when no
// database could be made, the third when the file was replaced.
constexpr SqliteDatabase::Messages kMessages{"Store", "records stay in memory this run",
                                             "starting over"};

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        // The capture is shared by the whole process, so lines of an earlier test would upset the
        // exact counts.
        engine::LogCapture::Instance().Clear();
    }

    std::vector<fs::path> MovedAside() const {
        return folder.EntriesStartingWith("store.db.corrupt-");
    }

    // Must stay ahead of dir and file: members are initialised in the order of declaration, and
    // both paths derive from the folder.
    support::TestFolder folder{"tumbleroost-sqlite"};
    const fs::path dir = folder.path();
    const fs::path file = dir / "store.db";
};

// The body column has no declared type, so SQLite stores each value as it was bound; the column
// type checks depend on that.
constexpr const char* kNotesSchema[] = {
    "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, body)"};
constexpr engine::SqliteSalvage::Table kNotesTables[] = {{"notes", "id"}};
constexpr SqliteDatabase::Shape kNotes{kNotesSchema, kNotesTables};

// Accepts whatever was opened, for tests in which the callback must not be the reason for a
// refusal.
bool Ready(SqliteDatabase& /*db*/) {
    return true;
}

TEST_F(SqliteDatabaseTest, StatementsRunAgainWithNewParametersAndReadEveryColumnType) {
    auto db = SqliteDatabase::Open(file, kMessages, kNotes, Ready);
    ASSERT_TRUE(db);
    SqliteStatement insert = db->Prepare("INSERT INTO notes (id, body) VALUES (?1, ?2)");
    // Each run clears its parameters, so the last row's unbound body is null.
    ASSERT_TRUE(insert.Bind(1, std::string_view("a\0b", 3)).Run());
    // The id needs more than 32 bits, so one cut to an int on its way in or out would not read
    // back equal.
    ASSERT_TRUE(insert.Bind(int64_t{1} << 40, 2.5).Run());
    ASSERT_TRUE(insert.Bind(3).Run());
    EXPECT_FALSE(insert.Bind(3).Run()) << "a second row with the same id";
    EXPECT_NE(db->lastError().find("UNIQUE"), std::string::npos) << db->lastError();

    // Sorted by id, the rows come as 1, 3 and 2^40, not in the order they were inserted.
    SqliteStatement select = db->Prepare("SELECT id, body FROM notes ORDER BY id");
    ASSERT_EQ(select.Advance(), SqliteStatement::Step::Row);
    EXPECT_EQ(select.Int64(0), 1);
    EXPECT_EQ(select.ColumnType(1), SqliteStatement::Type::Text);
    // The length of 3 is given because the text holds a zero byte; read as a C string it would end
    // after the first letter.
    EXPECT_EQ(select.Text(1), std::string_view("a\0b", 3));
    ASSERT_EQ(select.Advance(), SqliteStatement::Step::Row);
    EXPECT_EQ(select.Int64(0), 3);
    EXPECT_EQ(select.ColumnType(1), SqliteStatement::Type::Null);
    ASSERT_EQ(select.Advance(), SqliteStatement::Step::Row);
    EXPECT_EQ(select.Int64(0), int64_t{1} << 40);
    EXPECT_EQ(select.ColumnType(1), SqliteStatement::Type::Real);
    EXPECT_DOUBLE_EQ(select.Double(1), 2.5);
    EXPECT_EQ(select.Advance(), SqliteStatement::Step::Done);
}

TEST_F(SqliteDatabaseTest, AFileTheStoreRefusesIsSetAsideAndTheStoreStartsOver) {
    {
        // Makes a valid database whose notes table lacks a body. The block then closes it, and
        // CREATE TABLE IF NOT EXISTS will leave that table as it is at the next opening.
        auto db = SqliteDatabase::Open(file, kMessages, {}, [](SqliteDatabase& opened) {
            return opened.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY)");
        });
        ASSERT_TRUE(db);
    }
    int tries = 0;
    std::unique_ptr<SqliteDatabase> db;
    // Declared after the database, so it goes first.
    SqliteStatement kept;
    db = SqliteDatabase::Open(file, kMessages, kNotes, [&](SqliteDatabase& opened) {
        ++tries;
        // The foreign table has no body column: preparing the store's insert fails.
        SqliteStatement begin = opened.Prepare("BEGIN IMMEDIATE");
        return opened.PrepareAll({{&kept, "INSERT INTO notes (id, body) VALUES (?1, ?2)"}});
    });
    ASSERT_TRUE(db);
    // Once for the foreign file, whose table fails the insert, and once for the fresh file, where
    // the schema has made the body column.
    EXPECT_EQ(tries, 2);
    // The statement prepared by the second call must be usable after Open has returned.
    ASSERT_TRUE(kept.Bind(1, 7).Run());

    const std::vector<fs::path> aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    const std::vector<std::string> lines = engine::LogCapture::Instance().Peek();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Store: cannot read '" + file.string() +
                            "' (table notes has no column named body); moved it to '" +
                            aside[0].string() + "' and starting over");
}

TEST_F(SqliteDatabaseTest, GarbageIsSetAsideWhileAFolderInTheWayGivesNoDatabase) {
    // A single repeated byte gives no SQLite header. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before Open looks.
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    EXPECT_TRUE(SqliteDatabase::Open(file, kMessages, kNotes, Ready));
    EXPECT_EQ(MovedAside().size(), 1u);

    // Drops what the garbage file logged, so the single line expected below belongs to the blocked
    // path.
    engine::LogCapture::Instance().Clear();
    // A plain file takes the name the path needs as a folder, so nothing can be created beneath
    // it.
    std::ofstream(dir / "data") << "not a folder";
    const fs::path blocked = dir / "data" / "store.db";
    EXPECT_FALSE(SqliteDatabase::Open(blocked, kMessages, kNotes, Ready));
    const std::vector<std::string> lines = engine::LogCapture::Instance().Peek();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Store: cannot create '" + blocked.string() + "' ("));
    EXPECT_TRUE(lines[0].ends_with("); records stay in memory this run"));

    // Needs no path at all, so it is expected to work where the file could not be created.
    EXPECT_TRUE(SqliteDatabase::OpenInMemory(kMessages, kNotes, Ready));
}

}  // namespace

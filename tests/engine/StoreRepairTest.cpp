// Stores damaged in ways a quick check does not see: the full check at opening finds them,
// the file is moved aside and a fresh one holds every record that still reads whole.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platformservices/GameServicesStore.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Execute(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
}

// The first row a check pragma gives.
std::string Check(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result = "cannot run";
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Builds `file` with `build`, then rewrites the recorded definition of `object` to `definition`
// behind SQLite's back: the stored b-trees keep the order or content of the old one.
void BuildThenRelabel(const fs::path& file, const std::vector<std::string>& build,
                      const std::string& object, const std::string& definition) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const std::string& sql : build) {
        Execute(db, sql);
    }
    Execute(db, "PRAGMA writable_schema = ON");
    Execute(db,
            "UPDATE sqlite_schema SET sql = '" + definition + "' WHERE name = '" + object + "'");
    sqlite3_close(db);
}

struct RepairCase {
    const char* name;
    const char* storeFile;
    // Damages the store file so that only the full check notices.
    void (*damage)(const fs::path& file);
    // The full check's first complaint.
    const char* complaint;
    // Opens the repaired store and checks every record is there.
    void (*expectRecords)(const fs::path& file);
    friend void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }
};

void PrefsOutOfKeyOrder(const fs::path& file) {
    // Rows stored in the order of a case-blind key, then the key declared case-sensitive.
    BuildThenRelabel(file,
                     {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, value) "
                      "WITHOUT ROWID",
                      "INSERT INTO prefs VALUES ('Hit', 250), ('birdbought0', 1), ('Mode', 3), "
                      "('score_jump', 12), ('rewardDaily', '2026-01-02 10:00:00')"},
                     "prefs",
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
}

void ExpectPrefsRecords(const fs::path& file) {
    auto prefs = engine::Prefs::Open(file);
    EXPECT_EQ(prefs->GetInt("Hit"), 250);
    EXPECT_EQ(prefs->GetInt("birdbought0"), 1);
    EXPECT_EQ(prefs->GetInt("Mode"), 3);
    EXPECT_EQ(prefs->GetInt("score_jump"), 12);
    EXPECT_EQ(prefs->GetString("rewardDaily"), "2026-01-02 10:00:00");
    EXPECT_EQ(prefs->Entries().size(), 5u);
}

void ScoresIndexOutOfStep(const fs::path& file) {
    // The index holds another column than its definition names.
    BuildThenRelabel(
        file,
        {"CREATE TABLE leaderboards (id TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL, time "
         "INTEGER NOT NULL) WITHOUT ROWID",
         "CREATE TABLE scores (serial INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score "
         "INTEGER NOT NULL, time INTEGER NOT NULL)",
         "CREATE INDEX scores_by_leaderboard ON scores (score, serial)",
         "CREATE TABLE achievements (id TEXT PRIMARY KEY NOT NULL, progress REAL NOT NULL, "
         "unlocked_at INTEGER) WITHOUT ROWID",
         "INSERT INTO scores (leaderboard, score, time) VALUES ('lb_jump', 57, 1), "
         "('lb_jump', 40, 2), ('lb_classic', 3, 3), ('lb_jump', 80, 4)",
         "INSERT INTO leaderboards VALUES ('lb_jump', 80, 4), ('lb_classic', 3, 3)",
         "INSERT INTO achievements VALUES ('ach_level100', 100.0, 5), ('ach_onetry', 40.0, NULL)"},
        "scores_by_leaderboard",
        "CREATE INDEX scores_by_leaderboard ON scores (leaderboard, serial)");
}

void ExpectGameServicesRecords(const fs::path& file) {
    using Score = platformservices::GameServicesStore::Score;
    const auto store = platformservices::GameServicesStore::Open(file);
    EXPECT_EQ(store->Best("lb_jump"), (Score{80, 4}));
    EXPECT_EQ(store->History("lb_jump", 10), (std::vector<Score>{{80, 4}, {40, 2}, {57, 1}}));
    EXPECT_EQ(store->History("lb_classic", 10), (std::vector<Score>{{3, 3}}));
    EXPECT_EQ(store->FindAchievement("ach_level100")->unlockedAt, 5);
    EXPECT_DOUBLE_EQ(store->FindAchievement("ach_onetry")->percent, 40.0);
    EXPECT_EQ(Check(file, "PRAGMA integrity_check"), "ok");
}

class StoreRepairTest : public ::testing::TestWithParam<RepairCase> {
protected:
    void SetUp() override {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
    }
    support::TestFolder folder{"tumbleroost-repair"};
};

TEST_P(StoreRepairTest, AStoreOnlyTheFullCheckFindsDamagedIsRebuiltFromWhatStillReads) {
    const RepairCase& repair = GetParam();
    const fs::path file = folder.path() / repair.storeFile;
    repair.damage(file);
    ASSERT_EQ(Check(file, "PRAGMA quick_check"), "ok");
    ASSERT_EQ(Check(file, "PRAGMA integrity_check"), repair.complaint);

    repair.expectRecords(file);
    const std::vector<fs::path> aside =
        folder.EntriesStartingWith(std::string(repair.storeFile) + ".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "cannot read '" + file.string() + "' (integrity check failed: " + repair.complaint +
        "); moved it to '" + aside[0].string() + "' and kept the "));

    // The rebuilt file opens cleanly and stays where it is.
    engine::LogCapture::Instance().Clear();
    repair.expectRecords(file);
    EXPECT_TRUE(engine::LogCapture::Instance().Peek().empty());
    EXPECT_EQ(folder.EntriesStartingWith(std::string(repair.storeFile) + ".corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreRepairTest,
    ::testing::Values(RepairCase{"prefs_out_of_key_order", "prefs.db", PrefsOutOfKeyOrder,
                                 "row not in PRIMARY KEY order for prefs", ExpectPrefsRecords},
                      RepairCase{"scores_index_out_of_step", "gameservices.db",
                                 ScoresIndexOutOfStep,
                                 "row 1 missing from index scores_by_leaderboard",
                                 ExpectGameServicesRecords}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

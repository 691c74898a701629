/*
 * Checks the records GameServicesStore keeps of achievements, scores and bests, first by its own
 * rules and then against files that were edited or damaged. The file tests work in a temporary
 * folder owned by the fixture: they write or spoil gameservices.db, open it through the store, and
 * read both the records and the log. SetUp empties the shared log capture, and the hostile record
 * test empties it again before each opening, so that the warnings counted belong to that opening.
 */
#include "engine/Log.h"
#include "engine/SqliteDatabase.h"
#include "platformservices/GameServicesStore.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platformservices::GameServicesStore;
namespace fs = std::filesystem;

class LocalGameServicesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
    }

    support::TestFolder folder{"tumbleroost-gsstore"};
    // Initialised from folder, which therefore has to be declared first.
    const fs::path dir = folder.path();
};

// A lower percentage is accepted and returns true but changes nothing: 20 after 40 leaves 40. The
// unlock time is set by the first 100, at 12; the repeat at 13 and the 50 at 14 do not move it.
TEST_F(LocalGameServicesStoreTest, ProgressOnlyRisesAndTheFirstUnlockTimeStays) {
    const auto store = GameServicesStore::Open({});
    ASSERT_TRUE(store->RecordProgress("ach_level100", 40.0, 10));
    ASSERT_TRUE(store->RecordProgress("ach_level100", 20.0, 11));
    auto record = store->FindAchievement("ach_level100");
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->percent, 40.0);
    EXPECT_FALSE(record->unlockedAt);

    ASSERT_TRUE(store->RecordProgress("ach_level100", 100.0, 12));
    ASSERT_TRUE(store->RecordProgress("ach_level100", 100.0, 13));
    ASSERT_TRUE(store->RecordProgress("ach_level100", 50.0, 14));
    record = store->FindAchievement("ach_level100");
    EXPECT_DOUBLE_EQ(record->percent, 100.0);
    EXPECT_EQ(record->unlockedAt, 12);
    EXPECT_EQ(store->Achievements().size(), 1u);
    EXPECT_FALSE(store->FindAchievement("ach_onetry"));
}

TEST_F(LocalGameServicesStoreTest, HistoryKeepsTheLatestSubmissionsAndTheBestItsFirstTime) {
    const auto store = GameServicesStore::Open({});
    ASSERT_TRUE(store->RecordScore("lb_classic", 7, 1));
    // Five more than are kept, so the five oldest, i = 0 to 4, are trimmed. The expected values
    // need i to reach 60, so kHistoryKept must be at least 56.
    const int total = GameServicesStore::kHistoryKept + 5;
    for (int i = 0; i < total; ++i) {
        // Rises to 60 at i = 60 and stays: the later 60s do not move the best's time.
        const int score = std::min(i, 60);
        ASSERT_TRUE(store->RecordScore("lb_jump", score, 100 + i));
    }
    // The limit asked for lies above the number kept, so the size shows the trimming and not the
    // limit.
    const std::vector<GameServicesStore::Score> history = store->History("lb_jump", 1000);
    ASSERT_EQ(history.size(), size_t(GameServicesStore::kHistoryKept));
    // The newest comes first. The oldest one left is i = 5, with score 5 at time 105.
    EXPECT_EQ(history.front(), (GameServicesStore::Score{60, 100 + total - 1}));
    EXPECT_EQ(history.back(), (GameServicesStore::Score{5, 105}));
    EXPECT_EQ(store->History("lb_jump", 3).size(), 3u);
    // The score 60 is first reached at i = 60, hence time 160, although later submissions equal
    // it.
    EXPECT_EQ(store->Best("lb_jump"), (GameServicesStore::Score{60, 160}));
    // Trimming one leaderboard leaves the others alone.
    EXPECT_EQ(store->History("lb_classic", 10), (std::vector<GameServicesStore::Score>{{7, 1}}));
    EXPECT_FALSE(store->Best("lb_extreme"));
}

// A record of an edited or damaged file that no game can have written: one warning, the
// record's sound value in the file, and the other records as they were.
struct HostileRecordCase {
    const char* label;
    // Run in order on the file through a raw connection, past the checks of the store.
    std::vector<const char*> sql;
    // A part of the warning that names the bad value as it was read from the file.
    const char* warning;
    // Run after the opening that mends and again after the next one, so it must hold for both.
    std::function<void(const GameServicesStore&)> check;
    friend void PrintTo(const HostileRecordCase& c, std::ostream* os) { *os << c.label; }
};

// A bad best is removed and not worked out anew from the history, whose two submissions stay.
void BestDropped(const GameServicesStore& store) {
    EXPECT_FALSE(store.Best("lb_jump"));
    EXPECT_EQ(store.History("lb_jump", 10).size(), 2u);
}

// Expects the mended state of ach_level100, and that ach_onetry beside it kept its 100 percent.
void Progress(const GameServicesStore& store, double percent, std::optional<int64_t> unlockedAt) {
    const auto record = store.FindAchievement("ach_level100");
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->percent, percent);
    EXPECT_EQ(record->unlockedAt, unlockedAt);
    EXPECT_DOUBLE_EQ(store.FindAchievement("ach_onetry")->percent, 100.0) << "left alone";
}

// What a NaN reads back as: SQLite keeps no NaN, a forged one reads as NULL.
const std::vector<const char*> kNullProgress = {
    "DROP TABLE achievements",
    "CREATE TABLE achievements (id TEXT PRIMARY KEY NOT NULL, progress REAL, "
    "unlocked_at INTEGER) WITHOUT ROWID",
    "INSERT INTO achievements VALUES ('ach_level100', NULL, NULL), ('ach_onetry', 100, 9)",
};

// The rows edited are those the test below writes: 12 at time 10 and 57 at time 20 on lb_jump, and
// 40 percent without an unlock time for ach_level100. Bad bests and submissions are dropped. Bad
// progress becomes 0 when there is no unlock time, but 100 when there is a sound one, since an
// unlocked achievement must be complete. A bad unlock time on full progress becomes 0, which keeps
// the achievement unlocked. SQLite reads 1e999 as infinity.
const HostileRecordCase kHostileRecords[] = {
    {"best_text",
     {"UPDATE leaderboards SET best = 'abc'"},
     "the best of 'lb_jump' (abc at 20)",
     BestDropped},
    {"best_past_int",
     {"UPDATE leaderboards SET best = 9223372036854775807"},
     "(9223372036854775807 at 20) is no score",
     BestDropped},
    {"best_negative", {"UPDATE leaderboards SET best = -1"}, "(-1 at 20) is no score", BestDropped},
    {"best_time_past_year_9999",
     {"UPDATE leaderboards SET time = 9223372036854775807"},
     "(57 at 9223372036854775807) is no score",
     BestDropped},
    {"submission_text",
     {"UPDATE scores SET score = 'x' WHERE score = 12"},
     "a submission on 'lb_jump' (x at 10)",
     [](const GameServicesStore& store) {
         // The bad submission alone goes; the best is a record of its own and stays.
         EXPECT_EQ(store.History("lb_jump", 10), (std::vector<GameServicesStore::Score>{{57, 20}}));
         EXPECT_EQ(store.Best("lb_jump"), (GameServicesStore::Score{57, 20}));
     }},
    {"progress_nan", kNullProgress, "achievement 'ach_level100' holds progress ''",
     [](const GameServicesStore& store) { Progress(store, 0.0, std::nullopt); }},
    {"progress_text",
     {"UPDATE achievements SET progress = 'NaN' WHERE id = 'ach_level100'"},
     "holds progress 'NaN'",
     [](const GameServicesStore& store) { Progress(store, 0.0, std::nullopt); }},
    {"progress_infinite",
     {"UPDATE achievements SET progress = 1e999 WHERE id = 'ach_level100'"},
     "holds progress 'Inf'",
     [](const GameServicesStore& store) { Progress(store, 0.0, std::nullopt); }},
    {"unlock_time_past_year_9999",
     {"UPDATE achievements SET progress = 100, unlocked_at = 9223372036854775807 WHERE id = "
      "'ach_level100'"},
     "unlocked at '9223372036854775807'",
     [](const GameServicesStore& store) { Progress(store, 100.0, 0); }},
    {"unlocked_progress_text",
     {"UPDATE achievements SET progress = 'full', unlocked_at = 5 WHERE id = 'ach_level100'"},
     "holds progress 'full' unlocked at '5'",
     [](const GameServicesStore& store) { Progress(store, 100.0, 5); }},
};

class LocalGameServicesStoreHostileTest : public LocalGameServicesStoreTest,
                                          public ::testing::WithParamInterface<HostileRecordCase> {
};

// Writes sound records, spoils one with raw SQL, then opens the file twice. The first opening must
// warn once and mend the record; the second must find nothing left to mend.
TEST_P(LocalGameServicesStoreHostileTest, ARecordNoGameWritesIsMendedOnceWithOneWarning) {
    const HostileRecordCase& c = GetParam();
    const fs::path file = dir / "gameservices.db";
    {
        // The store goes out of scope at the end of this block, before the raw connection edits
        // the same file.
        const auto store = GameServicesStore::Open(file);
        ASSERT_TRUE(store->RecordScore("lb_jump", 12, 10));
        ASSERT_TRUE(store->RecordScore("lb_jump", 57, 20));
        ASSERT_TRUE(store->RecordProgress("ach_level100", 40.0, 30));
        ASSERT_TRUE(store->RecordProgress("ach_onetry", 100.0, 9));
    }
    const engine::SqliteDatabase::Messages messages{"Test", "", ""};
    ASSERT_TRUE(engine::SqliteDatabase::Open(file, messages, {}, [&](engine::SqliteDatabase& raw) {
        // Stops at the first statement that fails, so a case is not judged on a half-edited file.
        return std::all_of(c.sql.begin(), c.sql.end(),
                           [&](const char* sql) { return raw.Execute(sql); });
    }));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        engine::LogCapture::Instance().Clear();
        const auto store = GameServicesStore::Open(file);
        std::vector<std::string> lines = engine::LogCapture::Instance().Peek();
        // Mending warnings are known by their endings; other log lines must not count towards the
        // number expected.
        std::erase_if(lines, [](const std::string& line) {
            return !line.ends_with("; dropped") && !line.ends_with("; mended");
        });
        // The second opening has to be silent. A store that corrected the value just in memory
        // would warn again here.
        ASSERT_EQ(lines.size(), opening == 0 ? 1u : 0u) << "mended in the file";
        if (opening == 0) {
            EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
        }
        c.check(*store);
    }
}

// The labels become part of the test names, so they may hold letters, digits and underscores but
// no spaces or dashes, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Records, LocalGameServicesStoreHostileTest,
                         ::testing::ValuesIn(kHostileRecords),
                         [](const auto& info) { return std::string(info.param.label); });

struct UnusableFileCase {
    const char* label;
    // Garbage in the file, or a plain file where the data folder should be.
    bool folderIsAFile;
    friend void PrintTo(const UnusableFileCase& c, std::ostream* os) { *os << c.label; }
};

class LocalGameServicesStoreFileTest : public LocalGameServicesStoreTest,
                                       public ::testing::WithParamInterface<UnusableFileCase> {};

// Whatever is wrong with the file, the store has to open, log it and go on taking records. Where
// the records end up differs between the two cases, which part ways after the common checks.
TEST_P(LocalGameServicesStoreFileTest, UnusableFileIsSetAsideAndRecordsStillWork) {
    fs::path file = dir / "gameservices.db";
    if (GetParam().folderIsAFile) {
        std::ofstream(dir / "data") << "not a folder";
        // The parent of this path is a plain file, so no database can be created there.
        file = dir / "data" / "gameservices.db";
    } else {
        // One block of a repeated byte, without the header an SQLite file starts with.
        std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    }
    const auto store = GameServicesStore::Open(file);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("GameServices: "));
    ASSERT_TRUE(store->RecordScore("lb_jump", 57, 1));
    ASSERT_TRUE(store->RecordProgress("ach_collector", 100.0, 1));
    EXPECT_EQ(store->Best("lb_jump"), (GameServicesStore::Score{57, 1}));
    EXPECT_TRUE(store->FindAchievement("ach_collector")->unlockedAt);

    if (GetParam().folderIsAFile) {
        // There is no file to go back to, so the path is empty and the checks on reopening do not
        // apply.
        EXPECT_TRUE(store->file().empty());
        return;
    }
    // The garbage was moved to a name of its own beside the file, and a fresh database took over
    // the original path.
    EXPECT_EQ(store->file(), file);
    EXPECT_EQ(folder.EntriesStartingWith("gameservices.db.corrupt-").size(), 1u);
    // The fresh file holds what was recorded after the move.
    const auto reopened = GameServicesStore::Open(file);
    // The first store is still open here, so the score must have been committed when it was
    // recorded and not on closing.
    EXPECT_EQ(reopened->Best("lb_jump"), (GameServicesStore::Score{57, 1}));
}

INSTANTIATE_TEST_SUITE_P(Files, LocalGameServicesStoreFileTest,
                         ::testing::Values(UnusableFileCase{"corrupt_file", false},
                                           UnusableFileCase{"folder_is_a_file", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

/*
 * Tests the store that keeps achievement progress and leaderboard scores, both without a file and
 * on a file that cannot be used. Times are passed in by the caller, so the tests use small made-up
 * numbers and can check exactly which record's time was kept. Progress and best scores only move
 * upwards, while the history takes each submission and forgets the oldest. When the file is
 * unusable the store logs it and goes on recording, in a fresh file if the folder allows one and
 * without a file otherwise.
 */
#include "engine/Log.h"
#include "engine/services/GameServicesStore.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameServicesStore;
namespace fs = std::filesystem;

class LocalGameServicesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        engine::LogCapture::Instance().Clear();
    }

    support::TestFolder folder{"tumbleroost-gsstore"};
    // Initialised from folder, so it has to be declared after it.
    const fs::path dir = folder.path();
};

TEST_F(LocalGameServicesStoreTest, ProgressOnlyRisesAndTheFirstUnlockTimeStays) {
    // An empty path names no file, which keeps this test off the disk.
    const auto store = GameServicesStore::Open({});
    ASSERT_TRUE(store->RecordProgress("ach_level100", 40.0, 10));
    // A lower value is not an error: the call succeeds and the stored 40 stays.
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
    // The unlock at 12 stands; neither the repeat at 13 nor the lower report at 14 touches it.
    EXPECT_EQ(record->unlockedAt, 12);
    EXPECT_EQ(store->Achievements().size(), 1u);
    EXPECT_FALSE(store->FindAchievement("ach_onetry"));
}

TEST_F(LocalGameServicesStoreTest, HistoryKeepsTheLatestSubmissionsAndTheBestItsFirstTime) {
    const auto store = GameServicesStore::Open({});
    ASSERT_TRUE(store->RecordScore("lb_classic", 7, 1));
    // Five more than are kept, so the submissions 0 to 4 fall out and the oldest left is score 5
    // at time 105. The limit must be at least 56, or the loop would not reach the score of 60
    // checked below.
    const int total = GameServicesStore::kHistoryKept + 5;
    for (int i = 0; i < total; ++i) {
        // Rises to 60 at i = 60 and stays: the later 60s do not move the best's time.
        const int score = std::min(i, 60);
        ASSERT_TRUE(store->RecordScore("lb_jump", score, 100 + i));
    }
    const std::vector<GameServicesStore::Score> history = store->History("lb_jump", 1000);
    ASSERT_EQ(history.size(), size_t(GameServicesStore::kHistoryKept));
    // The history runs from newest to oldest.
    EXPECT_EQ(history.front(), (GameServicesStore::Score{60, 100 + total - 1}));
    EXPECT_EQ(history.back(), (GameServicesStore::Score{5, 105}));
    EXPECT_EQ(store->History("lb_jump", 3).size(), 3u);
    // The best keeps the time it was first reached, 100 + 60, though later submissions equalled
    // it.
    EXPECT_EQ(store->Best("lb_jump"), (GameServicesStore::Score{60, 160}));
    // Trimming one leaderboard leaves the others alone.
    EXPECT_EQ(store->History("lb_classic", 10), (std::vector<GameServicesStore::Score>{{7, 1}}));
    EXPECT_FALSE(store->Best("lb_extreme"));
}

struct UnusableFileCase {
    const char* label;
    // Garbage in the file, or a plain file where the data folder should be.
    bool folderIsAFile;
    friend void PrintTo(const UnusableFileCase& c, std::ostream* os) { *os << c.label; }
};

class LocalGameServicesStoreFileTest : public LocalGameServicesStoreTest,
                                       public ::testing::WithParamInterface<UnusableFileCase> {};

TEST_P(LocalGameServicesStoreFileTest, UnusableFileIsSetAsideAndRecordsStillWork) {
    fs::path file = dir / "gameservices.db";
    if (GetParam().folderIsAFile) {
        // A plain file named "data" blocks the folder of that name, so no database can be created
        // beneath it.
        std::ofstream(dir / "data") << "not a folder";
        file = dir / "data" / "gameservices.db";
    } else {
        std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
    }
    const auto store = GameServicesStore::Open(file);
    EXPECT_TRUE(engine::LogCapture::Instance().Contains("GameServices: "));
    ASSERT_TRUE(store->RecordScore("lb_jump", 57, 1));
    ASSERT_TRUE(store->RecordProgress("ach_collector", 100.0, 1));
    EXPECT_EQ(store->Best("lb_jump"), (GameServicesStore::Score{57, 1}));
    EXPECT_TRUE(store->FindAchievement("ach_collector")->unlockedAt);

    if (GetParam().folderIsAFile) {
        // An empty path tells callers that the records are not being saved.
        EXPECT_TRUE(store->file().empty());
        return;
    }
    EXPECT_EQ(store->file(), file);
    // The bad file is renamed and kept beside the new one, so its contents are not lost.
    EXPECT_EQ(folder.EntriesStartingWith("gameservices.db.corrupt-").size(), 1u);
    // The fresh file holds what was recorded after the move.
    const auto reopened = GameServicesStore::Open(file);
    // The first store is still open at this point, so the score must have reached the file when it
    // was recorded and not on closing.
    EXPECT_EQ(reopened->Best("lb_jump"), (GameServicesStore::Score{57, 1}));
}

// The labels become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, LocalGameServicesStoreFileTest,
                         ::testing::Values(UnusableFileCase{"corrupt_file", false},
                                           UnusableFileCase{"folder_is_a_file", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

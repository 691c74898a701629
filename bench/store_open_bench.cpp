// What opening the stores costs a start, with a returning player's records: a Prefs file of a
// few hundred keys and a game-services file with a full history on every leaderboard. Opening
// runs SQLite's full integrity check; the quick check it replaced is measured beside it, on
// the same files, as the floor.
#include "engine/Prefs.h"
#include "platformservices/GameServicesStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPrefsKeys = 300;
constexpr int kLeaderboards = 7;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path path =
            fs::temp_directory_path() / ("tumbleroost-store-bench-" + std::to_string(getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        auto prefs = engine::Prefs::Open(path / "prefs.db");
        for (int key = 0; key < kPrefsKeys; ++key) {
            prefs->SetInt("key" + std::to_string(key), key);
        }
        prefs->SetString("rewardDaily", "2026-01-02 10:00:00");
        const auto store = platformservices::GameServicesStore::Open(path / "gameservices.db");
        for (int board = 0; board < kLeaderboards; ++board) {
            for (int score = 0; score < platformservices::GameServicesStore::kHistoryKept;
                 ++score) {
                store->RecordScore("lb_" + std::to_string(board), score, score);
            }
        }
        store->RecordProgress("ach_level100", 100.0, 1);
        return path;
    }();
    return folder;
}

void BM_OpenPrefsStore(benchmark::State& state) {
    const fs::path file = Folder() / "prefs.db";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::Open(file));
    }
}
BENCHMARK(BM_OpenPrefsStore)->Unit(benchmark::kMicrosecond);

void BM_OpenGameServicesStore(benchmark::State& state) {
    const fs::path file = Folder() / "gameservices.db";
    for (auto _ : state) {
        benchmark::DoNotOptimize(platformservices::GameServicesStore::Open(file));
    }
}
BENCHMARK(BM_OpenGameServicesStore)->Unit(benchmark::kMicrosecond);

// arg 0: prefs.db, 1: gameservices.db.
void RunCheck(benchmark::State& state, const char* pragma) {
    const fs::path file = Folder() / (state.range(0) == 0 ? "prefs.db" : "gameservices.db");
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

void BM_QuickCheck(benchmark::State& state) {
    RunCheck(state, "PRAGMA quick_check");
}
BENCHMARK(BM_QuickCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_IntegrityCheck(benchmark::State& state) {
    RunCheck(state, "PRAGMA integrity_check");
}
BENCHMARK(BM_IntegrityCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

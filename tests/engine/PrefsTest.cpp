/*
 * Checks the key-value store Prefs against real files in a temporary folder: what it reads back,
 * what survives closing, and what happens when the file is damaged, the disk is full, the folder
 * is read-only or the process is killed. To see what reached the disk, tests open the same path
 * again with a fresh store. Errors are judged by the lines in the process-wide log capture, which
 * is emptied before a test and wherever older lines would disturb a check. The kill tests fork a
 * child that saves in a loop and reports through a pipe.
 */
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/SaveWorker.h"

namespace {

using engine::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging();
        // The capture is one instance for the whole process, so lines left by an earlier test
        // would otherwise count against this one.
        engine::LogCapture::Instance().Clear();
    }

    // Damaged stores are renamed, not deleted; this finds them by the prefix of their new name.
    std::vector<fs::path> MovedAside() const {
        return folder.EntriesStartingWith("prefs.db.corrupt-");
    }
    // Goes by the "Prefs:" prefix alone, so a notice such as "works again" counts as well. Peek
    // leaves the lines in place for later checks.
    static bool LoggedPrefsError() {
        for (const std::string& line : engine::LogCapture::Instance().Peek()) {
            if (line.starts_with("Prefs:")) {
                return true;
            }
        }
        return false;
    }

    support::TestFolder folder{"tumbleroost-prefs"};
    // Members are initialised in the order they are declared, so `folder` has to stay above `dir`,
    // and `dir` above `file`.
    const fs::path dir = folder.path();
    const fs::path file = dir / "prefs.db";
};

// Reads in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens for reading and writing first, because opening for writing alone would empty the file and
// lose the bytes around `at`. That mode fails on a missing file, so the second open creates one.
void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string Garbage(size_t size) {
    std::mt19937 rng(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng());
    }
    return bytes;
}

// A key that holds the other type reads like a missing one: the caller's default comes back,
// nothing is converted, and the stored value stays, as the later read of 12 shows.
TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsDefaults) {
    // An empty path opens a store that lives in memory, so there is no file to report and Save has
    // nothing that could fail.
    auto prefs = Prefs::Open({});
    prefs->SetInt("Hit", 12);
    prefs->SetString("name", "roost");
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetInt("missing", -1), -1);
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_EQ(prefs->GetString("missing", "x"), "x");
    EXPECT_EQ(prefs->GetInt("name", 5), 5) << "a text is not an integer";
    EXPECT_EQ(prefs->GetString("Hit", "y"), "y") << "an integer is not a text";
    EXPECT_EQ(prefs->GetInt("Hit"), 12);
    EXPECT_TRUE(prefs->HasKey("name"));
    prefs->DeleteKey("name");
    EXPECT_FALSE(prefs->HasKey("name"));
    EXPECT_EQ(prefs->GetString("name"), "");
    EXPECT_TRUE(prefs->Save()) << "a store in memory saves trivially";
    EXPECT_TRUE(prefs->file().empty());
}

TEST_F(PrefsTest, SavedChangesSurviveReopening) {
    // Keys and texts that would break SQL built by hand.
    const std::string trickyKey = "x'); DROP TABLE prefs; --";
    const std::string trickyText = "it's \"quoted\"\n; DELETE FROM prefs";
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("Hit", 250);
        prefs->SetInt("birdbought0", 1);
        prefs->SetInt("level_mode0", -1);
        prefs->SetString(trickyKey, trickyText);
        prefs->SetString("gone", "soon");
        ASSERT_TRUE(prefs->Save());
        // The first save put "gone" and an integer "Hit" into the file, so the second save has to
        // remove one stored key and change the type of another.
        prefs->DeleteKey("gone");
        prefs->SetString("Hit", "now a text");
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->GetString("Hit"), "now a text");
    EXPECT_EQ(prefs->GetInt("birdbought0"), 1);
    EXPECT_EQ(prefs->GetInt("level_mode0"), -1);
    EXPECT_EQ(prefs->GetString(trickyKey), trickyText);
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_FALSE(LoggedPrefsError());
}

TEST_F(PrefsTest, SettingTheValueAKeyHoldsChangesNothing) {
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("birdbought0", 1);
        prefs->SetString("name", "Robin");
        ASSERT_TRUE(prefs->Save());
    }
    // Opened again so that the new values are compared with what was loaded, not with what was set
    // a moment ago.
    auto prefs = Prefs::Open(file);
    prefs->SetInt("birdbought0", 1);
    prefs->SetString("name", "Robin");
    EXPECT_FALSE(prefs->hasUnsavedChanges());
    // The other type, or another value, is a change.
    prefs->SetString("birdbought0", "1");
    EXPECT_TRUE(prefs->hasUnsavedChanges());
    ASSERT_TRUE(prefs->Save());
    prefs->SetString("name", "Wren");
    EXPECT_TRUE(prefs->hasUnsavedChanges());
    ASSERT_TRUE(prefs->Save());
    prefs.reset();
    prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->GetString("birdbought0"), "1");
    EXPECT_EQ(prefs->GetString("name"), "Wren");
}

TEST_F(PrefsTest, OrderlyShutdownKeepsUnsavedChanges) {
    // The temporary store dies at the end of this statement without a call to Save, so its
    // destructor has to write the change before the next line opens the file.
    Prefs::Open(file)->SetInt("Hit", 3);
    EXPECT_EQ(Prefs::Open(file)->GetInt("Hit"), 3);
}

// Nothing is saved here, so the entries reflect changes still in memory. "b" was set before "a",
// which shows that the order is by key and not by insertion, and the deleted "c" is left out.
TEST_F(PrefsTest, EntriesListEveryKeyInOrderWithItsType) {
    auto prefs = Prefs::Open(file);
    prefs->SetInt("b", 2);
    prefs->SetString("a", "one");
    prefs->SetInt("c", 3);
    prefs->DeleteKey("c");
    const std::vector<Prefs::Entry> entries = prefs->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(std::get<std::string>(entries[0].value), "one");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(std::get<int>(entries[1].value), 2);
}

TEST_F(PrefsTest, HostKeepsItsStoreInTheDataFolder) {
    {
        engine::HostConfig config;
        // The test does not create this subfolder, so opening the store has to work where no
        // folder exists yet.
        config.dataDir = dir / "data";
        engine::Host host(std::move(config));
        host.prefs().SetInt("Hit", 41);
        ASSERT_TRUE(host.prefs().Save());
    }
    EXPECT_EQ(Prefs::Open(dir / "data" / "prefs.db")->GetInt("Hit"), 41);
}

// The system may end an application in the background without a word: going there waits
// until every save is written, even those of a start that has not shown its first frame.
TEST_F(PrefsTest, GoingToTheBackgroundWritesEverySave) {
    engine::HostConfig config;
    config.dataDir = dir;
    engine::Host host(std::move(config));
    host.prefs().SetInt("Hit", 41);
    // The first change is saved but its write may still be waiting; the second is not saved at
    // all. No Step has run, which makes this a start without a first frame.
    host.prefs().Save();
    host.prefs().SetInt("score_jump", 7);
    host.SetApplicationPaused(true);
    // The host is still alive here, so this reads what the pause wrote and not what an orderly
    // shutdown would have added.
    auto written = Prefs::Open(dir / "prefs.db");
    EXPECT_EQ(written->GetInt("Hit"), 41);
    EXPECT_EQ(written->GetInt("score_jump"), 7) << "a change not saved yet goes too";
}

// `spoil` is a plain function pointer, so the cases must be lambdas without captures. The fixture
// has not created the file, so a case has to make it as well as damage it.
struct CorruptionCase {
    const char* name;
    // Spoils the store file in place.
    void (*spoil)(const fs::path& file);
};

// Shows the case by name; GoogleTest would otherwise print the bytes of the two pointers.
void PrintTo(const CorruptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsCorruptionTest : public PrefsTest,
                            public ::testing::WithParamInterface<CorruptionCase> {};

TEST_P(PrefsCorruptionTest, UnreadableFileIsMovedAsideAndPlayStartsFromDefaults) {
    GetParam().spoil(file);
    // Has to be read before Open, which moves the damaged file away from this path.
    const std::string spoiled = ReadBytes(file);

    auto prefs = Prefs::Open(file);
    EXPECT_FALSE(prefs->HasKey("Hit"));
    EXPECT_EQ(prefs->GetInt("Hit"), 0);

    const std::vector<fs::path> aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), spoiled) << "the spoiled file is kept as it was";
    auto& log = engine::LogCapture::Instance();
    EXPECT_TRUE(log.Contains("Prefs: cannot read '" + file.string() + "'"));
    EXPECT_TRUE(log.Contains("moved it to '" + aside[0].string() + "' and starting from defaults"));

    // The fresh store works and is not moved aside again.
    prefs->SetInt("Hit", 9);
    ASSERT_TRUE(prefs->Save());
    // The store is closed and the log emptied first, so the checks below speak of the second
    // opening alone.
    prefs.reset();
    log.Clear();
    EXPECT_EQ(Prefs::Open(file)->GetInt("Hit"), 9);
    EXPECT_FALSE(LoggedPrefsError());
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCorruptionTest,
    ::testing::Values(CorruptionCase{"garbage",
                                     [](const fs::path& file) { WriteBytes(file, Garbage(8192)); }},
                      CorruptionCase{"damaged_pages",
                                     [](const fs::path& file) {
                                         {
                                             auto prefs = Prefs::Open(file);
                                             // 2000 values of 40 characters make at least 80,000
                                             // bytes, so the file reaches well past the stretch
                                             // that is overwritten below.
                                             for (int i = 0; i < 2000; ++i) {
                                                 prefs->SetString("key" + std::to_string(i),
                                                                  std::string(40, 'v'));
                                             }
                                             prefs->SetInt("Hit", 100);
                                         }
                                         // Spares the first 4096 bytes and overwrites the next
                                         // 12288, so the file still begins like a proper store and
                                         // the damage lies further in. The store above is closed
                                         // by then, so it cannot write over the damage.
                                         WriteBytes(file, Garbage(3 * 4096), 4096);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// ASSERT_TRUE needs a function returning void and leaves just this function, so the calling test
// goes on after a failed save. The store closes on return, and the caller finds a finished file.
void SaveProgress(const fs::path& file) {
    auto prefs = Prefs::Open(file);
    prefs->SetInt("Hit", 250);
    prefs->SetInt("score_jump", 12);
    ASSERT_TRUE(prefs->Save());
}

TEST_F(PrefsTest, AFullDiskKeepsTheStoreWhereItIsAndTheProgressComesBack) {
    SaveProgress(file);
    const std::string saved = ReadBytes(file);
    {
        // Limits how large a file may grow while this block runs, so the store meets failing
        // writes as it would on a full disk.
        const support::FileSizeLimit full(1024);
        auto prefs = Prefs::Open(file);
        EXPECT_TRUE(prefs->file().empty()) << "play goes on in memory";
        EXPECT_EQ(prefs->GetInt("Hit"), 250) << "what the file holds is still played with";
        // This value lives in memory and goes with the store; the reopened file below still says
        // 250.
        prefs->SetInt("Hit", 300);
        EXPECT_TRUE(prefs->Save());
    }
    EXPECT_TRUE(MovedAside().empty());
    // Comparing inside EXPECT_TRUE keeps two binary files out of the failure message.
    EXPECT_TRUE(ReadBytes(file) == saved) << "the file is left as it was";
    const std::vector<std::string> lines = engine::LogCapture::Instance().Peek();
    // A single line covers the whole block: the failure is told when the store opens, and the
    // later save adds nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Prefs: cannot write to '" + file.string() + "' ("))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("); loaded what it holds, saving is off this run")) << lines[0];

    // With the limit gone the same file opens normally, and file() names it again, so the loss of
    // saving did not outlast that one store.
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->file(), file);
    EXPECT_EQ(prefs->GetInt("Hit"), 250);
    EXPECT_EQ(prefs->GetInt("score_jump"), 12);
}

// A read-only data folder cannot be shown to root, which may write anywhere: the check runs
// in a child process that has given up its rights.
void BecomeUnprivileged() {
    constexpr uid_t kNobody = 65534;
    // The group has to go first, since a process that has given up root may no longer change it.
    // Without root there is nothing to give up. Exit code 2 keeps a failure here apart from the 1
    // that a wrong result gives.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::exit(2);
    }
}

TEST_F(PrefsTest, AReadOnlyFolderLoadsTheProgressAndTurnsSavingOff) {
    SaveProgress(file);
    // The file and its folder both lose write permission, so the store can neither change the file
    // nor create another beside it.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    // The block runs in a child process, so the rights it gives up are not missed here. The exit
    // code carries the result of the checks, and the pattern is matched against what the child
    // wrote to stderr.
    EXPECT_EXIT(
        {
            BecomeUnprivileged();
            auto prefs = Prefs::Open(file);
            const bool loaded = prefs->GetInt("Hit") == 250 && prefs->GetInt("score_jump") == 12;
            std::exit(loaded && prefs->file().empty() && prefs->Save() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Prefs: cannot write to .*saving is off this run");
    // Gives the folder its write permission back so that its contents can be removed later.
    // EXPECT_EXIT does not end the test when it fails, so this line is reached either way.
    chmod(dir.c_str(), 0755);
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Prefs::Open(file)->GetInt("Hit"), 250);
}

// A child process that saves to `store` in a loop, telling the parent on a pipe how it goes.
class SavingChild {
public:
    // `run` is the child's whole life; it gets the store and the pipe's writing end.
    SavingChild(const fs::path& store, void (*run)(Prefs& prefs, int reports)) {
        // channel[0] is the reading end and channel[1] the writing end. If no pipe can be made,
        // m_pid stays at -1 and started() is false.
        int channel[2];
        if (pipe(channel) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(channel[0]);
            // The child opens the store itself after the fork, so no open file or running thread
            // of a store has to survive the split.
            run(*Prefs::Open(store), channel[1]);
            // _exit skips the exit handlers and stream buffers copied from the parent, which would
            // otherwise run or be written twice.
            _exit(0);
        }
        // The parent must let go of its writing end, or read() would wait for ever after the
        // child's death and not report the end of the pipe.
        close(channel[1]);
        m_reports = channel[0];
    }
    // The object owns the descriptor and the child; a copy would close the same descriptor a
    // second time.
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;
    ~SavingChild() { close(m_reports); }

    bool started() const { return m_pid > 0; }
    int reports() const { return m_reports; }
    // True when the SIGKILL is what ended the child.
    bool Kill() {
        // waitpid returns once the child is gone, so nothing is using the store when it is opened
        // next, and no zombie is left behind. A child that had already ended through _exit gives
        // false.
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        return WIFSIGNALED(status);
    }

private:
    pid_t m_pid = -1;
    int m_reports = -1;
};

// A child process saves large batches in a loop and is killed at a random moment, most
// often in the middle of a save. The batch written last before the kill must be whole.
TEST_F(PrefsTest, ProcessKilledDuringSaveKeepsEverySavedBatchWhole) {
    // Being constexpr, this can be used in the lambda below without a capture, and the lambda can
    // turn into the plain function pointer that SavingChild takes.
    constexpr int kKeys = 2000;
    constexpr int kRounds = 4;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) {
        keys.push_back("key" + std::to_string(k));
    }
    // Seeded afresh on every run, so repeated runs try other moments for the kill.
    std::mt19937 rng(std::random_device{}());

    for (int round = 0; round < kRounds; ++round) {
        const fs::path store = dir / ("round" + std::to_string(round) + ".db");
        SavingChild child(store, [](Prefs& prefs, int reports) {
            for (int batch = 1; batch < 100000; ++batch) {
                for (int k = 0; k < kKeys; ++k) {
                    prefs.SetInt("key" + std::to_string(k), batch);
                }
                // The text and the 2000 integers carry the same batch number, so a save written
                // halfway would show up as a mix of numbers.
                prefs.SetString("batch", std::to_string(batch));
                const char saving = 'S';
                const char saved = 'D';
                // 'S' goes out before the save and 'D' after Save and Flush have returned, so a
                // 'D' stands for a batch that is in the file. The parent counts the 'D's and skips
                // the 'S's.
                if (write(reports, &saving, 1) != 1 || !prefs.Save() ||
                    (prefs.Flush(), write(reports, &saved, 1) != 1)) {
                    _exit(2);
                }
            }
        });
        ASSERT_TRUE(child.started());
        const int savesBeforeKill = std::uniform_int_distribution<int>(1, 5)(rng);
        int saves = 0;
        char note = 0;
        // Waits until the chosen number of saves is done. If the child ends early, read returns 0,
        // the loop stops short and the assertion below fails.
        while (saves < savesBeforeKill && read(child.reports(), &note, 1) == 1) {
            saves += note == 'D';
        }
        ASSERT_EQ(saves, savesBeforeKill) << "the saving child ended early";
        // A random number of spins shifts the kill to varying points of the batches that follow
        // the last counted save.
        const int spins = std::uniform_int_distribution<int>(0, 3'000'000)(rng);
        std::atomic<int> spin{0};
        while (spin.fetch_add(1, std::memory_order_relaxed) < spins) {
        }
        ASSERT_TRUE(child.Kill());
        // Saves the child finished before the kill, including those still in the pipe.
        while (read(child.reports(), &note, 1) == 1) {
            saves += note == 'D';
        }

        engine::LogCapture::Instance().Clear();
        auto prefs = Prefs::Open(store);
        EXPECT_FALSE(LoggedPrefsError()) << "the file opens cleanly after the kill";
        // Batches are numbered from 1 and saved one by one, so the number in the file is also a
        // count of saves. After 3 reported saves it may be 3, or 4 if the kill fell between the
        // write and its 'D'.
        const int batch = prefs->GetInt(keys.front());
        // The save under way when the kill came may have committed already.
        EXPECT_TRUE(batch == saves || batch == saves + 1)
            << "batch " << batch << " after " << saves << " saves";
        EXPECT_EQ(prefs->GetString("batch"), std::to_string(batch));
        int mixed = 0;
        for (const std::string& key : keys) {
            mixed += prefs->GetInt(key) != batch;
        }
        EXPECT_EQ(mixed, 0) << "a save is all or nothing";
    }
}

// While a write waits for the worker, later saves join it: three saves, one write, and the
// file holds the latest of each key.
TEST_F(PrefsTest, SavesMadeWhileAWriteWaitsJoinIt) {
    if (!engine::SaveWorker::kThreadsBuilt) {
        GTEST_SKIP() << "this build writes where it saves";
    }
    auto worker = std::make_shared<engine::SaveWorker>();
    std::mutex gate;
    std::unique_lock held(gate);
    // This job blocks on the mutex that the test holds, which keeps the worker busy and makes the
    // store's write wait behind it.
    worker->Post([&gate] { std::lock_guard wait(gate); });
    {
        auto prefs = Prefs::Open(file, worker);
        // Taken after Open, so a job posted by opening the store would not be counted.
        const uint64_t before = worker->posted();
        for (int save = 1; save <= 3; ++save) {
            prefs->SetInt("Hit", save);
            // Each save also sets a key of its own, so a joined write that kept just the last
            // save's changes would be noticed.
            prefs->SetInt("save" + std::to_string(save), save);
            EXPECT_TRUE(prefs->Save());
        }
        prefs->DeleteKey("save2");
        EXPECT_TRUE(prefs->Save());
        EXPECT_EQ(worker->posted(), before + 1) << "one write for the four saves";
        // The gate must open before `prefs` goes out of scope: closing the store needs its write
        // done, and the worker cannot reach that write while the first job is stuck.
        held.unlock();
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->GetInt("Hit"), 3);
    EXPECT_EQ(prefs->GetInt("save1"), 1);
    EXPECT_FALSE(prefs->HasKey("save2"));
    EXPECT_EQ(prefs->GetInt("save3"), 3);
}

// A disk that refuses writes for a while gives one error line when saving starts failing and
// one when it works again; what the failed saves held is written by the first save that works.
TEST_F(PrefsTest, SavesThatFailForAWhileGiveOneLineEachWayAndLoseNothing) {
    SaveProgress(file);
    // Opened before the limit applies, so the store is tied to its file. One opened under the
    // limit would go on in memory and have no writes to fail.
    auto prefs = Prefs::Open(file);
    auto& log = engine::LogCapture::Instance();
    log.Clear();
    {
        const support::FileSizeLimit full(1024);
        for (int save = 1; save <= 3; ++save) {
            prefs->SetInt("Hit", 300 + save);
            prefs->Save();
            // Waiting here makes three separate failed writes; without it the saves could join
            // into one.
            prefs->Flush();
        }
        // No value has changed since the last save, yet the result is false because it reports the
        // state of the writes. The later message counts 3 failed saves, so this call is not one of
        // them.
        EXPECT_FALSE(prefs->Save()) << "the store says its writes fail";
    }
    // Drain also empties the capture, so the next call returns just the lines logged after this
    // point.
    std::vector<std::string> lines = log.Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Prefs: saving to '" + file.string() + "' failed ("))
        << lines[0];

    prefs->SetInt("score_jump", 13);
    // The result is not checked, since the store does not yet know that writing works again. After
    // Flush it does, and the next Save must return true.
    prefs->Save();
    prefs->Flush();
    EXPECT_TRUE(prefs->Save());
    lines = log.Drain();
    EXPECT_EQ(lines, (std::vector<std::string>{"Prefs: saving to '" + file.string() +
                                               "' works again after 3 failed saves"}));
    prefs.reset();
    prefs = Prefs::Open(file);
    // 303 is the value of the last failed save, carried over into the first write that worked.
    EXPECT_EQ(prefs->GetInt("Hit"), 303);
    EXPECT_EQ(prefs->GetInt("score_jump"), 13);
}

// A child saves without waiting, one key of many changed per save, and now and then waits for
// its saves and reports the latest; it is killed at a random moment. The file must hold the
// state after some run of saves from the first (nothing written out of order or half), and at
// least every save the child had seen written.
TEST_F(PrefsTest, AKillLeavesTheSavesInOrderAndEveryOneThatWasWritten) {
    constexpr int kKeys = 50;
    constexpr int kReportEvery = 25;
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 4; ++round) {
        const fs::path store = dir / ("order" + std::to_string(round) + ".db");
        SavingChild child(store, [](Prefs& prefs, int reports) {
            for (int32_t save = 1; save < 10'000'000; ++save) {
                // Save n sets "last" and the key n % 50 to n, so the whole content of the file can
                // be worked out from "last" alone.
                prefs.SetInt("key" + std::to_string(save % kKeys), save);
                prefs.SetInt("last", save);
                prefs.Save();
                if (save % kReportEvery == 0) {
                    prefs.Flush();
                    // Sent after Flush, so a reported number is known to be in the file. Four
                    // bytes go through a pipe in one piece, so the parent does not read half a
                    // number.
                    if (write(reports, &save, sizeof save) != sizeof save) {
                        _exit(2);
                    }
                }
            }
        });
        ASSERT_TRUE(child.started());
        const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 40)(rng);
        int32_t written = 0;
        for (int report = 0; report < reportsBeforeKill; ++report) {
            // Keeps just the latest number, since a later report covers the saves before it.
            ASSERT_EQ(read(child.reports(), &written, sizeof written), ssize_t(sizeof written));
        }
        ASSERT_TRUE(child.Kill());
        int32_t report = 0;
        // Collects reports that were still in the pipe at the kill. The child's writing end is
        // closed by then, so the loop ends when the pipe is empty.
        while (read(child.reports(), &report, sizeof report) == ssize_t(sizeof report)) {
            written = report;
        }

        engine::LogCapture::Instance().Clear();
        auto prefs = Prefs::Open(store);
        EXPECT_FALSE(LoggedPrefsError());
        const int last = prefs->GetInt("last");
        // The file may be ahead of the last report, because up to 25 further saves can be written
        // before the next one is sent.
        EXPECT_GE(last, written) << "a save the child saw written is gone";
        for (int key = 0; key < kKeys; ++key) {
            // The latest save up to `last` that changed this key.
            const int expected = last - ((last - key) % kKeys + kKeys) % kKeys;
            const std::string name = "key" + std::to_string(key);
            if (expected <= 0) {
                EXPECT_FALSE(prefs->HasKey(name)) << name << " at save " << last;
            } else {
                EXPECT_EQ(prefs->GetInt(name), expected) << name << " at save " << last;
            }
        }
    }
}

}  // namespace

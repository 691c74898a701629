/*
 * Checks the desktop side of the platform layer: finding and launching apps through desktop
 * entries, choosing and locking the data folder, turning reminders into systemd commands, and
 * running child processes. Many tests call a static function and compare its result;
 * DesktopPlatform and ProcessRunner objects are built where state or callbacks matter. The code
 * under test reads environment variables of the whole process, so tests change them through the
 * fixture's ScopedEnv, which restores them when the fixture is destroyed. Files go below a
 * temporary root that is removed before and after each test.
 */
#include "engine/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopEntries.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/NotificationCommands.h"
#include "engine/platform/ProcessRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace DataFolder = engine::platform::DataFolder;
using engine::platform::DataFolderLock;
using engine::platform::DesktopEntries;
using engine::platform::DesktopPlatform;
using engine::platform::NotificationCommands;
using engine::platform::NotificationExecuteMode;
using engine::platform::NotificationRequest;
using engine::platform::ProcessRunner;
namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // An empty optional means the variable did not exist before, so it is removed again and not
    // left behind as an empty string.
    ~ScopedEnv() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first change of a name saves the old value. A test may set XDG_DATA_HOME three
        // times, and saving on each call would restore one of the test's own values.
        if (!m_saved.contains(name)) {
            const char* old = std::getenv(name.c_str());
            // The text is copied because the pointer from getenv may no longer be valid after
            // setenv.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class PlatformDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder. The
        // root is only cleared here, not created, so a test that needs it makes it, directly or
        // through WriteEntry.
        root = fs::temp_directory_path() / ("tumbleroost-desktop-" + std::to_string(getpid()));
        fs::remove_all(root);
        engine::InitLogging();
        // The capture is one instance for the whole process; lines from an earlier test could
        // otherwise satisfy a Contains check.
        engine::LogCapture::Instance().Clear();
    }
    void TearDown() override { fs::remove_all(root); }

    // Takes the entry's id without its suffix and returns the full path, for comparison with what
    // Find reports. The stream is a temporary, so the file is written and closed before the
    // function returns.
    fs::path WriteEntry(const fs::path& dataDir, const std::string& name, const std::string& text) {
        fs::create_directories(dataDir / "applications");
        const fs::path entry = dataDir / "applications" / (name + ".desktop");
        std::ofstream(entry) << text;
        return entry;
    }

    fs::path root;
    ScopedEnv env;
};

TEST_F(PlatformDesktopTest, InstalledAppsAreDesktopEntriesInTheXdgDataDirs) {
    const fs::path home = root / "home-data";
    const fs::path system = root / "system-data";
    env.Set("XDG_DATA_HOME", home.string());
    // The relative folder must be dropped: the list of folders expected below has only the two
    // absolute ones.
    env.Set("XDG_DATA_DIRS", "relative/ignored:" + system.string());
    const fs::path alpha = WriteEntry(home, "com.orvo.alpha", "[Desktop Entry]\nExec=alpha\n");
    const fs::path beta = WriteEntry(system, "com.orvo.beta", "[Desktop Entry]\nExec=beta\n");
    // The same id in both folders shows that the search order decides, not just whether a file
    // exists.
    WriteEntry(system, "com.orvo.alpha", "[Desktop Entry]\nExec=shadowed\n");

    EXPECT_EQ(DesktopEntries::ApplicationFolders(),
              (std::vector<fs::path>{home / "applications", system / "applications"}));
    EXPECT_EQ(DesktopEntries::Find("com.orvo.alpha"), alpha) << "the user's own entry wins";
    EXPECT_EQ(DesktopEntries::Find("com.orvo.beta"), beta);
    EXPECT_EQ(DesktopEntries::Find("com.orvo.gamma"), std::nullopt);

    DesktopPlatform platform(root / "data");
    EXPECT_TRUE(platform.IsInstalled("com.orvo.beta"));
    EXPECT_FALSE(platform.IsInstalled("com.orvo.gamma"));
    EXPECT_FALSE(platform.IsInstalled("../system-data/applications/com.orvo.beta"));
}

TEST_F(PlatformDesktopTest, DataHomeDefaultsToTheUsersLocalShare) {
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", "/home/player");
    // Only the first folder is compared, because XDG_DATA_DIRS keeps the machine's own value in
    // this test.
    EXPECT_EQ(DesktopEntries::ApplicationFolders().front(),
              fs::path("/home/player/.local/share/applications"));
    EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/tumbleroost"));
    // A relative value counts as if the variable were unset, so the result is the same as before.
    env.Set("XDG_DATA_HOME", "not/absolute");
    EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/tumbleroost"));
    env.Set("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(DataFolder::Default(), fs::path("/srv/data/tumbleroost"));
}

TEST_F(PlatformDesktopTest, WithoutHomeTheDataGoesToTheHomeOfTheAccount) {
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", std::nullopt);
    const fs::path home = DataFolder::HomeOfUser(getuid());
    // Stops here on an empty home, since the expected path below would then be a relative one.
    ASSERT_FALSE(home.empty()) << "the account running the tests has a home";
    EXPECT_EQ(DataFolder::Default(), home / ".local/share/tumbleroost");
}

TEST_F(PlatformDesktopTest, AFolderOrALinkOfAnotherUserIsRefused) {
    const fs::path mine = root / "mine";
    fs::create_directories(mine);
    fs::create_directory_symlink(mine, root / "link");
    const uid_t me = geteuid();
    EXPECT_EQ(DataFolder::RefusalFor(mine, me), std::nullopt);
    EXPECT_EQ(DataFolder::RefusalFor(root / "link", me), std::nullopt);
    // Asking on behalf of the next user id stands in for a foreign folder, so the test needs
    // neither a second account nor a change of owner.
    EXPECT_EQ(DataFolder::RefusalFor(mine, me + 1),
              "'" + mine.string() + "' belongs to another user");
    // A folder that can't be examined is a refusal too; only its presence is checked, not its
    // wording.
    EXPECT_TRUE(DataFolder::RefusalFor(root / "missing", me).has_value());
}

TEST_F(PlatformDesktopTest, OneDataFolderLockAtATime) {
    fs::create_directories(root);
    std::optional<DataFolderLock> first;
    std::optional<DataFolderLock> second;
    ASSERT_EQ(DataFolderLock::Acquire(root, first), DataFolderLock::Result::Held);
    // The second attempt comes from the same process and is still turned away, so the lock belongs
    // to the DataFolderLock object and not to the process. The optional stays empty on failure.
    EXPECT_EQ(DataFolderLock::Acquire(root, second), DataFolderLock::Result::InUse);
    EXPECT_FALSE(second);
    // Destroying the object releases the lock, which the next Acquire depends on.
    first.reset();
    EXPECT_EQ(DataFolderLock::Acquire(root, second), DataFolderLock::Result::Held);
}

TEST_F(PlatformDesktopTest, LaunchCommandComesFromTheMainGroupWithoutFieldCodes) {
    // Traced through the Exec line: the quoted words become one argument, %U vanishes without
    // leaving an empty one, 100%% becomes 100%, and -f%f keeps its -f. The Exec of the second
    // group must not replace the first.
    const fs::path entry = WriteEntry(root, "com.orvo.alpha",
                                      "[Desktop Entry]\n"
                                      "Name=Alpha\n"
                                      "Exec=/opt/alpha/run --level \"two words\" %U 100%% -f%f\n"
                                      "[Desktop Action Other]\n"
                                      "Exec=/opt/alpha/other\n");
    EXPECT_EQ(DesktopEntries::LaunchCommand(entry),
              (Args{"/opt/alpha/run", "--level", "two words", "100%", "-f"}));
    const fs::path none = WriteEntry(root, "com.orvo.none", "[Desktop Entry]\nName=None\n");
    // An entry without an Exec line yields an empty command.
    EXPECT_TRUE(DesktopEntries::LaunchCommand(none).empty());
}

struct SplitCase {
    const char* exec;
    Args arguments;
};

// googletest finds this by argument type and uses it to show a failing case by its text.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.exec;
}

class ExecSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ExecSplitTest, FollowsDesktopEntryQuoting) {
    EXPECT_EQ(DesktopEntries::SplitExec(GetParam().exec), GetParam().arguments);
}

// Runs of spaces never give empty arguments. Inside double quotes a backslash escapes the next
// character, so the text "a\\b" becomes a\b. Shell syntax has no meaning here: $(rm -rf ~);x is
// just split at its spaces into three plain arguments.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecSplitTest,
    ::testing::Values(SplitCase{"game", {"game"}}, SplitCase{"  game   -x  ", {"game", "-x"}},
                      SplitCase{"\"/opt/my game/run\" a", {"/opt/my game/run", "a"}},
                      SplitCase{R"(run "say \"hi\"")", {"run", "say \"hi\""}},
                      SplitCase{R"(run "a\\b")", {"run", "a\\b"}},
                      SplitCase{"run $(rm -rf ~);x", {"run", "$(rm", "-rf", "~);x"}},
                      SplitCase{"", {}}));

TEST_F(PlatformDesktopTest, ReminderBecomesAUserTimerRunningNotifySend) {
    NotificationRequest request;
    request.id = 1;
    request.delayMs = 1'200'000;
    request.title = "Pelliwag!";
    // The leading dash is deliberate: without the "--" in the command, notify-send would take this
    // message for an option.
    request.message = "-Come back";
    request.ticker = request.message;
    // The last argument ends the unit name, so two reminders with the same id can have different
    // units. The 1,200,000 ms delay becomes 1200s, and the default mode allows a minute of
    // inaccuracy.
    const Args command =
        NotificationCommands::Schedule(request, "/usr/bin/notify-send", "1700000000000-3");
    EXPECT_EQ(command, (Args{"systemd-run", "--user", "--quiet", "--collect",
                             "--unit=tumbleroost-notification-1-1700000000000-3",
                             "--on-active=1200s", "--timer-property=AccuracySec=1min",
                             "--description=Tumbleroost reminder", "/usr/bin/notify-send",
                             "--app-name=Tumbleroost", "--", "Pelliwag!", "-Come back"}));

    request.executeMode = NotificationExecuteMode::Exact;
    request.sound = 0;
    const Args exact = NotificationCommands::Schedule(request, "/usr/bin/notify-send", "x");
    EXPECT_EQ(exact[6], "--timer-property=AccuracySec=1s");
    // The hint follows the app name at index 9 and so comes before the "--", where it is still
    // read as an option.
    EXPECT_EQ(exact[10], "--hint=boolean:suppress-sound:true");

    // The wildcard covers whatever suffix Schedule was given. The dash before it keeps id 1 from
    // also matching the units of id 10.
    EXPECT_EQ(NotificationCommands::Cancel(1),
              (Args{"systemctl", "--user", "stop", "tumbleroost-notification-1-*.timer"}));
}

TEST_F(PlatformDesktopTest, TimerDelaysRoundUpToWholeSeconds) {
    // Rounding up means a reminder is not early: 1001 ms gives 2 seconds. A delay of 0 still gives
    // 1.
    const std::vector<std::pair<int64_t, long long>> cases = {
        {0, 1}, {1, 1}, {1000, 1}, {1001, 2}, {60000, 60}, {1'200'000, 1200}};
    for (const auto& [ms, seconds] : cases) {
        EXPECT_EQ(NotificationCommands::DelaySeconds(ms), seconds) << ms;
    }
}

TEST_F(PlatformDesktopTest, WithoutAUserServiceManagerRemindersAreLogged) {
    // Removed before the platform is built, so it is missing during construction as well as in the
    // later calls.
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    DesktopPlatform platform(root / "data");
    EXPECT_TRUE(fs::is_directory(root / "data")) << "the data folder is created";
    NotificationRequest request;
    request.id = 1;
    request.delayMs = 60000;
    request.title = "Pelliwag!";
    request.message = "Come back";
    // Scheduling reports success even though the reminder only goes to the log.
    EXPECT_TRUE(platform.ScheduleNotification(request));
    platform.CancelNotification(1);
    auto& log = engine::LogCapture::Instance();
    EXPECT_TRUE(log.Contains("Platform: reminder 1 in 60000 ms: Pelliwag!: Come back"));
    EXPECT_TRUE(log.Contains("Platform: reminder 1 cancelled"));
}

TEST_F(PlatformDesktopTest, StoreLinksOpenTheStoresWebPage) {
    EXPECT_EQ(DesktopPlatform::DesktopLink("market://details?id=com.orvo.other"),
              "https://play.google.com/store/apps/details?id=com.orvo.other");
    EXPECT_EQ(DesktopPlatform::DesktopLink("https://example.com/a"), "https://example.com/a");
}

TEST_F(PlatformDesktopTest, OrderedCommandsRunOneAfterAnotherAndReportTheirStatus) {
    // Declared outside the block because the callbacks refer to it and may still run while the
    // runner is being destroyed.
    std::vector<int> statuses;
    {
        ProcessRunner runner;
        // The three outcomes are success (0), failure (1) and a program that can't be found,
        // reported as 127 as a shell would. The last one must still reach its callback.
        for (const char* program : {"true", "false", "no-such-program-for-tumbleroost"}) {
            runner.StartInOrder({program}, [&](int status) { statuses.push_back(status); });
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Callbacks need Poll to be called; the deadline turns a lost one into a failed comparison
        // and not an endless loop.
        while (statuses.size() < 3 && std::chrono::steady_clock::now() < deadline) {
            runner.Poll();
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 127}));
}

TEST_F(PlatformDesktopTest, QueuedCommandsStillRunWhenTheRunnerCloses) {
    int finished = 0;
    {
        // Poll is not called here, so the destructor has to run the waiting commands and deliver
        // their callbacks before it returns. Each exit status of 0 adds one to the count.
        ProcessRunner runner;
        for (int i = 0; i < 3; ++i) {
            runner.StartInOrder({"true"}, [&](int status) { finished += status == 0; });
        }
    }
    EXPECT_EQ(finished, 3);
}

TEST_F(PlatformDesktopTest, ExecutablesAreFoundOnThePath) {
    // The first folder does not exist, and the search has to go on past it.
    env.Set("PATH", "/nonexistent:/usr/bin:/bin");
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(ProcessRunner::FindExecutable("true").has_value());
    EXPECT_EQ(ProcessRunner::FindExecutable("true")->filename(), "true");
    EXPECT_FALSE(ProcessRunner::FindExecutable("no-such-program-for-tumbleroost").has_value());
}

}  // namespace

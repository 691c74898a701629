// The real program against what the machine around it gives: a second copy, no display, no
// sound server, a small file-size limit.
#include "engine/App.h"
#include "engine/platform/DataFolder.h"
#include "support/Program.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using support::ProgramRun;
using support::ProgramSetup;
using support::RunGame;

// A file that is missing or cannot be opened reads as an empty string, so a caller that needs the
// content must check for that.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramEnvironmentTest, ASecondCopyOnTheSameDataFolderStopsWithoutTouchingIt) {
    const support::TestFolder folder("tumbleroost-env");
    const std::string dataDir = folder.path().string();
    // This run has ended before the lock is taken below; it leaves a filled store whose bytes can
    // be compared later.
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", dataDir}).exitCode, 0);
    const std::string saved = ReadBytes(folder.path() / "prefs.db");
    ASSERT_FALSE(saved.empty());

    // This process plays the first copy.
    std::optional<engine::platform::DataFolderLock> first;
    // The lock is kept in `first`, which lives to the end of the test, so the folder stays held
    // for the whole of the second run.
    ASSERT_EQ(engine::platform::DataFolderLock::Acquire(folder.path(), first),
              engine::platform::DataFolderLock::Result::Held);
    const ProgramRun second = RunGame({"--headless", "--frames", "5", "--data-dir", dataDir});
    EXPECT_EQ(second.exitCode, engine::App::kExitDataFolderInUse);
    EXPECT_NE(second.err.find("another copy of the game is running on the data folder"),
              std::string::npos)
        << second.err;
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both binary files on a failure.
    EXPECT_TRUE(ReadBytes(folder.path() / "prefs.db") == saved);
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.db-wal")) << "the store was not opened";
}

TEST(ProgramEnvironmentTest, AWindowWithoutADisplayFailsWithOneLine) {
    const support::TestFolder folder("tumbleroost-env");
    // Each of these variables can steer the program to a display or a video driver of the machine
    // the test runs on.
    const ProgramRun run =
        RunGame({"--frames", "3", "--data-dir", folder.path().string()},
                ProgramSetup::WithEnv({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
    EXPECT_EQ(run.exitCode, engine::App::kExitNoDisplay);
    EXPECT_NE(run.err.find("Window: no display to show the game on; "
                           "--headless runs without one"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1)
        << "the line comes first, and nothing follows it:\n"
        << run.err;
    // No store in the folder shows that the display is checked before the game opens its data.
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.db")) << "the game was not started";
}

// A sound server's socket, listening: anything that connects to it is left waiting.
class ListeningSocket {
public:
    // Non-blocking, so that Connected() can ask without waiting. The backlog lets the kernel
    // complete a connection that nobody has accepted, so a caller is still found in the queue
    // after its process has ended.
    explicit ListeningSocket(const fs::path& path) {
        fs::create_directories(path.parent_path());
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the last byte is left alone, so the path stays terminated;
        // a longer path would be cut short without an error.
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_fd, 8), 0);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    ~ListeningSocket() { close(m_fd); }

    // Takes one waiting connection off the queue: after a single caller the first call gives true
    // and the next false. A failed accept counts as no caller.
    bool Connected() const {
        const int client = accept(m_fd, nullptr, nullptr);
        if (client < 0) {
            return false;
        }
        close(client);
        return true;
    }

private:
    int m_fd = -1;
};

TEST(ProgramEnvironmentTest, HeadlessRunsNeverCallASoundServer) {
    // Socket paths must be short.
    const fs::path runtime = fs::path("/tmp") / ("trs-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make bind fail, since closing a
    // socket does not remove its file.
    fs::remove_all(runtime);
    {
        // PulseAudio and PipeWire clients look for these two names under XDG_RUNTIME_DIR;
        // PULSE_SERVER and PIPEWIRE_REMOTE could send them elsewhere.
        const ListeningSocket pulse(runtime / "pulse" / "native");
        const ListeningSocket pipewire(runtime / "pipewire-0");
        const support::TestFolder folder("tumbleroost-env");
        const ProgramRun run =
            RunGame({"--headless", "--frames", "5", "--data-dir", folder.path().string()},
                    ProgramSetup::WithEnv({"XDG_RUNTIME_DIR=" + runtime.string(), "PULSE_SERVER",
                                           "PIPEWIRE_REMOTE"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(pulse.Connected());
        EXPECT_FALSE(pipewire.Connected());
    }
    fs::remove_all(runtime);
}

TEST(ProgramEnvironmentTest, ASmallFileSizeLimitIsAFullDiskNotACrash) {
    const support::TestFolder folder("tumbleroost-env");
    const ProgramRun run =
        RunGame({"--headless", "--frames", "30", "--data-dir", folder.path().string()},
                ProgramSetup::WithFileSizeLimit(16 * 1024));
    // Writing past the limit raises SIGXFSZ, which ends a process by default; with the signal
    // ignored, the write fails with an error instead. Zero here means that no signal ended the
    // run.
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(ProgramEnvironmentTest, AShotPastTheFileSizeLimitAnswersWhyAndLeavesNoPartialFile) {
    const support::TestFolder folder("tumbleroost-env");
    const fs::path picture = folder.path() / "shot.png";
    ProgramSetup setup = ProgramSetup::WithFileSizeLimit(16 * 1024);
    // The home screen drawn, a picture well past the limit (the first frame's sky and flat
    // buildings pack into less).
    setup.input = "step 30\nshot " + picture.string() + "\nquit\n";
    // The data folder is a subfolder, which keeps the store's files apart from the picture.
    const ProgramRun run =
        RunGame({"--headless", "--driver", "--data-dir", (folder.path() / "data").string()}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The reason is the system's text for EFBIG. The exit code of 0 above shows that the driver
    // went on to `quit` after the failed shot.
    EXPECT_NE(run.out.find("{\"ok\":false,\"error\":\"could not write '" + picture.string() +
                           "': File too large\"}"),
              std::string::npos)
        << run.out;
    // The limit still lets the first 16384 bytes through, so a cut-off picture could otherwise
    // remain.
    EXPECT_FALSE(fs::exists(picture));
}

TEST(ProgramEnvironmentTest, VersionIsPrinted) {
    const ProgramRun run = RunGame({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so anything else printed to standard output fails the test.
    EXPECT_EQ(run.out, std::string("tumbleroost ") + TUMBLEROOST_VERSION + "\n");
}

}  // namespace

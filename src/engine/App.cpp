/*
 * Turns the command line into options, then prepares and runs the game until it ends.
 * ParseCommandLine fills an AppOptions, which an App keeps unchanged. Run turns those into a
 * HostConfig, settles and locks the data folder, builds one Host and hands it to RunHeadless or
 * RunWindow. Both of these have a driver branch, where commands decide when a frame is stepped,
 * and a plain loop that ends on a quit request or when FramesDone reports the frame limit.
 */
#include "engine/App.h"

#include "engine/Driver.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/ProgramHost.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Display.h"
#include "engine/platform/Window.h"
#include "engine/render/SpriteCache.h"

#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>

namespace engine {

namespace {

// Largest width or height accepted: 16384 passes, 16385 is refused.
constexpr int kMaxWindowSide = 16384;

// Written by the signal handler and polled by the headless loop; volatile sig_atomic_t is a type
// the standard lets a handler write.
volatile std::sig_atomic_t g_stopSignal = 0;

// Only sets the flag, because little else may be done inside a signal handler; the frame in
// progress finishes first.
void OnStopSignal(int /*signal*/) {
    g_stopSignal = 1;
}

// "450x800" as a width and a height.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, end, height);
    // Both numbers must use up their whole side of the x. For "1x2x3" the height stops at the
    // second x, short of the end, so the text is refused; "450x" fails for having no height
    // digits. A number too large for an int sets an error code and fails here too.
    const bool whole =
        w.ec == std::errc() && w.ptr == text.data() + x && h.ec == std::errc() && h.ptr == end;
    // from_chars reads a minus sign, so "-5x800" parses and is turned down here, as is "0x800".
    if (!whole || width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace

// CLI11 keeps references to the local variables and writes them during parse, so they must outlive
// that call. Values whose absence matters go through a local and are copied only if the option was
// given.
std::optional<AppOptions> App::ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{"Tumbleroost, a one-touch arcade game.", "tumbleroost"};
    cli.add_flag("--headless", options.headless, "No window and no sound, fixed 1/60 s frames");
    cli.add_flag("--driver", options.driver,
                 "Take commands on standard input, answer JSON lines on standard output");
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play the current mode");
    int64_t frames = 0;
    const auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames")
            ->check(
                [](const std::string& text) {
                    // CLI11 takes an empty string from a check as a pass and other text as the
                    // error to show.
                    return text.starts_with('-') ? "expected 0 or more frames" : std::string();
                },
                "")
            ->type_name("N");
    int mode = 0;
    const auto* modeOption =
        cli.add_option("--mode", mode, "Start play in mode N (0 is the jump mode)")->type_name("N");
    uint64_t seed = 0;
    const auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random draws")->type_name("S");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the saved data")->type_name("DIR");
    std::string windowSize;
    cli.add_option("--window", windowSize, "Window size (default 450x800)")
        ->type_name("WxH")
        ->check(
            [](const std::string& text) {
                return ParseWindowSize(text) ? std::string() : "expected WxH, like 450x800";
            },
            "");
    cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    cli.set_version_flag("--version", kVersionText);
    cli.add_option("--renderer", options.renderer,
                   "Window renderer: auto (default: accelerated unless that is a software GL, "
                   "then SDL's software one), software, accelerated, or an SDL render driver")
        ->type_name("NAME");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive as exceptions too; exit prints the matching text and
        // gives the status, 0 for those two.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    // An option tests true once it was given, so "--frames 0" sets a limit of 0 while leaving it
    // out sets none.
    if (*framesOption) {
        options.frames = frames;
    }
    if (*seedOption) {
        options.seed = seed;
    }
    if (*modeOption) {
        options.mode = mode;
    }
    options.dataDir = dataDir;
    // Without --window the text is empty and does not parse, so the defaults in AppOptions stay.
    if (const auto size = ParseWindowSize(windowSize)) {
        std::tie(options.windowWidth, options.windowHeight) = *size;
    }
    exitCode = 0;
    return options;
}

App::App(AppOptions options, ServicesBuilder addServices, SceneBuilder buildScene)
    : m_options(std::move(options)),
      m_addServices(std::move(addServices)),
      m_buildScene(std::move(buildScene)) {}

// Picks the folder, creates it if needed and checks that it can be used. An empty path means the
// run goes on without saving, so each failure is logged rather than ending the program.
std::filesystem::path App::PrepareDataDir() const {
    const std::filesystem::path dir =
        m_options.dataDir.empty() ? platform::DataFolder::Default() : m_options.dataDir;
    if (dir.empty()) {
        spdlog::error("App: no home folder to keep the saved data in; nothing will be saved");
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        spdlog::error("App: cannot use data folder '{}' ({}); nothing will be saved", dir.string(),
                      error ? error.message() : "not a folder");
        return {};
    }
    if (const auto refusal = platform::DataFolder::RefusalFor(dir)) {
        spdlog::error("App: cannot use data folder: {}; nothing will be saved", *refusal);
        return {};
    }
    return dir;
}

int App::Run() {
    // Before anything logs: standard output belongs to the driver's answers.
    InitLogging();
    // A window run on a machine without a display says so first, and does nothing else.
    std::unique_ptr<platform::Display> display;
    if (!m_options.headless) {
        display = platform::Display::Open();
        if (!display) {
            return kExitNoDisplay;
        }
    }
    // A write past the file-size limit fails like a full disk instead of killing the game.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Drawn art is kept between starts.
    SpriteCache::SetFolder(SpriteCache::DefaultFolder());
    HostConfig config;
    config.headless = m_options.headless;
    config.seed = m_options.seed;
    config.autoplay = m_options.autoplay;
    config.startMode = m_options.mode;
    config.assetDir = platform::AssetFolder(config.assetDir);
    spdlog::info("App: game files in '{}'", config.assetDir.string());
    config.dataDir = PrepareDataDir();
    std::optional<platform::DataFolderLock> lock;
    // Only a lock held by another copy stops the run; other results carry on. With no folder there
    // is nothing to lock.
    if (!config.dataDir.empty() && platform::DataFolderLock::Acquire(config.dataDir, lock) ==
                                       platform::DataFolderLock::Result::InUse) {
        spdlog::error(
            "App: another copy of the game is running on the data folder '{}'; "
            "this one stops without touching it",
            config.dataDir.string());
        return kExitDataFolderInUse;
    }
    // Headless runs keep every request to the outside world inside the process.
    config.platform = m_options.headless
                          ? platform::CreateRecordingPlatform(config.dataDir)
                          : std::make_unique<platform::DesktopPlatform>(config.dataDir);
    // The config is moved away here, so it must not be read afterwards. Locals are destroyed in
    // reverse order, so the host is gone before the folder lock and the display are released.
    const std::unique_ptr<Host> host =
        MakeProgramHost(std::move(config), m_addServices, m_buildScene);
    if (m_options.headless) {
        RunHeadless(*host);
        return 0;
    }
    return RunWindow(*host);
}

bool App::FramesDone(const Host& host) const {
    // Tested before each step, so a limit of 0 steps no frame at all.
    return m_options.frames && host.time().frameCount >= *m_options.frames;
}

void App::RunHeadless(Host& host) const {
    // The driver branch returns before the signal handlers are installed and does not consult the
    // frame limit.
    if (m_options.driver) {
        Driver(host, std::cin, std::cout).Run();
        return;
    }
    // Ctrl-C or a kill ends the run between frames, so the game shuts down cleanly.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    while (!host.quitRequested() && !g_stopSignal && !FramesDone(host)) {
        host.Step();
    }
}

int App::RunWindow(Host& host) const {
    const auto window = platform::Window::Open(host, {.width = m_options.windowWidth,
                                                      .height = m_options.windowHeight,
                                                      .fullscreen = m_options.fullscreen,
                                                      .renderer = {m_options.renderer}});
    if (!window) {
        return 1;
    }
    if (m_options.driver) {
        // Commands step fixed frames, and each one is shown.
        Driver(host, std::cin, std::cout, [&] {
            // Events come first, so closing the window takes effect before another frame is
            // stepped.
            window->PumpEvents();
            if (!host.quitRequested()) {
                host.Frame(Host::kHeadlessFrame);
                window->Present();
            }
        }).Run();
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto nextFrame = last;
    while (!FramesDone(host)) {
        window->PumpEvents();
        if (host.quitRequested()) {
            break;
        }
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // After a 2 s stall the game sees only 0.1 s; the rest of the time is dropped, not caught
        // up.
        host.Frame(std::min(elapsed, kMaxFrameSeconds));
        window->Present();
        // Vsync paces most screens; the frame-rate target covers the rest.
        const int target = host.time().targetFrameRate;
        if (target > 0) {
            // The deadline advances from the previous deadline, not from now, so a late wake-up
            // shortens the next wait instead of adding up. At a target of 50 the step is 20 ms: a
            // frame that takes 5 ms sleeps about 15.
            nextFrame += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / target));
            const auto afterFrame = Clock::now();
            if (nextFrame > afterFrame) {
                std::this_thread::sleep_until(nextFrame);
            } else {
                // A frame that overran moves the deadline up to now; otherwise the loop would rush
                // through frames without sleeping until it caught up.
                nextFrame = afterFrame;
            }
        }
    }
    return 0;
}

}  // namespace engine

#pragma once

#include "engine/Host.h"
#include "engine/ProgramHost.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What --version prints.
inline constexpr const char* kVersionText = "tumbleroost " TUMBLEROOST_VERSION;

// How the program was asked to run.
struct AppOptions {
    // No window and no sound; fixed 1/60 s frames.
    bool headless = false;
    // Frames are driven by commands on standard input (see Driver).
    bool driver = false;
    // A bot plays the current mode.
    bool autoplay = false;
    // Play starts in this mode, switched to once the game has started.
    std::optional<int> mode;
    // Stop after this many frames (headless and window runs; the driver counts its own).
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
    // Empty: $XDG_DATA_HOME/tumbleroost, else ~/.local/share/tumbleroost (the home from $HOME
    // or the password database).
    std::filesystem::path dataDir;
    int windowWidth = 450;
    int windowHeight = 800;
    bool fullscreen = false;
    // The window's renderer (see platform::RendererSetting).
    std::string renderer = "auto";
};

// The program: makes the host from the options with the platform services it is handed, builds
// the game scene into it and runs it headless, under the automation driver, or in a window
// until it quits.
class App {
public:
    using SceneBuilder = Host::SceneBuilder;
    // Longest frame a window run lets the game see, so a stall does not throw the game ahead.
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Exit status of a copy that found another one running on its data folder.
    static constexpr int kExitDataFolderInUse = 3;
    // Exit status of a window run that found no display to open a window on.
    static constexpr int kExitNoDisplay = 1;

    // Nothing when the program should stop at once (help asked, a bad argument); `exitCode`
    // then says how, and the reason has been printed.
    static std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv,
                                                      int& exitCode);

    App(AppOptions options, ServicesBuilder addServices, SceneBuilder buildScene);

    // Runs to the end and gives the process exit code.
    int Run();

    const AppOptions& options() const { return m_options; }

private:
    std::filesystem::path PrepareDataDir() const;
    void RunHeadless(Host& host) const;
    int RunWindow(Host& host) const;
    bool FramesDone(const Host& host) const;

    AppOptions m_options;
    ServicesBuilder m_addServices;
    SceneBuilder m_buildScene;
};

}  // namespace engine

// The desktop program: the game in a window, or headless for tests, bots and benchmarks.
#include "engine/App.h"
#include "scene/AuthoredScene.h"
#include "scene/ModeRoster.h"
#include "scene/PlatformServices.h"

#include <iostream>

namespace {

// Exit status of a mode this build does not have.
constexpr int kUnknownMode = 2;

void ReportUnknownMode(int mode) {
    std::cerr << "tumbleroost: --mode " << mode << ": this build has no mode " << mode
              << "; it offers";
    const char* separator = " ";
    for (const scene::RosterMode& each : scene::kModeRoster) {
        if (each.offered()) {
            std::cerr << separator << each.number << " (" << each.name << ")";
            separator = ", ";
        }
    }
    std::cerr << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = engine::App::ParseCommandLine(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    if (options->mode && !scene::OfferedMode(*options->mode)) {
        ReportUnknownMode(*options->mode);
        return kUnknownMode;
    }
    return engine::App(std::move(*options), scene::AddDesktopServices, BuildAuthoredScene).Run();
}

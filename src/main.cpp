// The desktop program: the game in a window, or headless for tests, bots and benchmarks.
#include "engine/App.h"
#include "scene/AuthoredScene.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = engine::App::ParseCommandLine(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    return engine::App(std::move(*options), BuildAuthoredScene).Run();
}

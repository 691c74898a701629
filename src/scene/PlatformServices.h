#pragma once

namespace engine {
class Host;
}

namespace scene {

// The platform services of the desktop build, which the browser shares: house adverts for the
// maker's other games and game services kept on this machine, with this game's achievements
// and its modes' leaderboards. Every program that runs the whole game adds them with this:
// the desktop and web mains, and the tests, soak tests, fuzzers and benchmarks that play it
// in-process.
void AddDesktopServices(engine::Host& host);

// The game services of that set alone, for a host that plays the scene without adverts.
void AddGameServices(engine::Host& host);

}  // namespace scene

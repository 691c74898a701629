#pragma once

#include <functional>

namespace engine {
class Host;
}

namespace engine::platform {

// The program in a browser: the stores in IndexedDB (mounted before main by the page), the game
// on the page's canvas, one frame per animation frame of the browser, the phone's back button
// as the game's back key, and the driver and the first-frame promise on window.tumbleroost.
namespace WebApp {

using SceneBuilder = std::function<void(Host&)>;

// Where the saved data lives: IndexedDB mounted there by the page, or memory when refused.
inline constexpr const char* kDataFolder = "/data";
// The drawn art kept between visits, in IndexedDB too.
inline constexpr const char* kCacheFolder = "/cache";

// Builds the game and hands the frames to the browser; returns at once.
void Start(SceneBuilder buildScene);

}  // namespace WebApp

}  // namespace engine::platform

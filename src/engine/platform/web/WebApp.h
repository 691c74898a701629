#pragma once

#include "engine/Host.h"
#include "engine/ProgramHost.h"

namespace engine::platform {

// The program in a browser: the stores in IndexedDB (mounted before main by the page), the game
// on the page's canvas, one frame per animation frame of the browser, the phone's back button
// as the game's back key, and the driver and the first-frame promise on window.tumbleroost.
namespace WebApp {

using SceneBuilder = Host::SceneBuilder;

// Where the saved data lives: IndexedDB mounted there by the page, or memory when refused.
inline constexpr const char* kDataFolder = "/data";
// The game's files, packed with the page.
inline constexpr const char* kAssetFolder = "/assets";
// The drawn art kept between visits, in IndexedDB too.
inline constexpr const char* kCacheFolder = "/cache";

// Builds the game with the platform services `addServices` adds and hands the frames to the
// browser; returns at once.
void Start(const ServicesBuilder& addServices, const SceneBuilder& buildScene);

}  // namespace WebApp

}  // namespace engine::platform

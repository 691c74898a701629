// The web program: the game in the page's canvas, driven by the browser's frames.
#include "../bench/support/AllocationCounter.h"
#include "engine/platform/web/WebApp.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"

#include <emscripten.h>

namespace {
const AllocationCounter g_sinceStart;
}  // namespace

// window.tumbleroost.allocations(): the allocations on the wasm heap since the program started.
extern "C" EMSCRIPTEN_KEEPALIVE long tumbleroost_allocations() {
    return g_sinceStart.count();
}

int main() {
    // The browser runs with the desktop's own adverts and game services.
    engine::platform::WebApp::Start(scene::AddDesktopServices, BuildAuthoredScene);
    return 0;
}

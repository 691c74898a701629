// The web program: the game in the page's canvas, driven by the browser's frames.
#include "engine/platform/web/WebApp.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"

int main() {
    // The browser runs with the desktop's own adverts and game services.
    engine::platform::WebApp::Start(scene::AddDesktopServices, BuildAuthoredScene);
    return 0;
}

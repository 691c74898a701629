// The web program: the game in the page's canvas, driven by the browser's frames.
#include "engine/platform/web/WebApp.h"
#include "scene/AuthoredScene.h"

int main() {
    engine::platform::WebApp::Start(BuildAuthoredScene);
    return 0;
}

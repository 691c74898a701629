#include "scene/AuthoredScene.h"

#include "engine/Host.h"
#include "engine/Scene.h"

void BuildAuthoredScene(engine::Host& host) {
    engine::SceneBuild build(host.scene());
    host.scene().CreateObject("GameRoot");
}

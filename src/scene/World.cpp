// What every mode's stage shares: the main camera, which the active mode places, and the
// directional light.
#include "app/ZCameraMgr.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

const engine::Vec3 kLightAngles{50.f, -30.f, 0.f};

}  // namespace

void BuildWorld(engine::Host& host) {
    engine::GameObject& cameraObject = host.scene().CreateObject("GameCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = palette::kSkies[0];
    camera.main = true;
    cameraObject.AddComponent<ZCameraMgr>();

    engine::GameObject& light = host.scene().CreateObject("DirectionalLight");
    light.transform().SetRotation(engine::EulerDegrees(kLightAngles));
    light.AddComponent<engine::Light>().type = engine::Light::Type::Directional;
}

}  // namespace scene

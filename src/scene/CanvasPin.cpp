/*
 * Places the object in front of the main camera under a canvas point, facing as the camera does;
 * without a camera it stays as it was.
 */
#include "scene/CanvasPin.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

void CanvasPin::Pin() {
    const auto* render = host().system<engine::RenderSystem>();
    const engine::Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) {
        return;
    }
    const engine::Vec2 screenPoint = engine::ui::Canvas::ToScreen(canvasPoint);
    const engine::Vec3 world = camera->CanvasToWorldPoint(screenPoint, distance);
    // A second point, one unit to the right at the same distance: its gap from the first is the
    // scale.
    const engine::Vec3 nextUnit =
        camera->CanvasToWorldPoint(screenPoint + engine::Vec2(1.f, 0.f), distance);
    engine::Transform& own = transform();
    own.SetPosition(world);
    own.SetRotation(camera->transform().rotation());
    own.SetLocalScale(engine::Vec3(glm::length(nextUnit - world)));
}

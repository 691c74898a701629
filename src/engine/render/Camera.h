#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/CameraFrame.h"

#include <optional>

namespace engine {

struct Viewport;

// The eye of the world: looks along its transform's +z with +y up, orthographic (half the
// visible height in world units) or perspective (vertical field of view in degrees), over its
// background colour. The host draws through the main camera (RenderSystem::mainCamera).
// Viewport points run 0..1 from the bottom-left corner of the canvas, with z the distance in
// front of the camera; canvas points are canvas units from its top-left corner.
class Camera : public Cloneable<Camera> {
public:
    static constexpr float kAspect = 720.f / 1280.f;

    bool orthographic = true;
    float orthographicSize = 5.f;
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    // Preferred as the main camera over cameras without the flag.
    bool main = false;

    // The main camera of the running host, if any.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    CameraFrame Frame(const Viewport& viewport) const;

    std::optional<Vec3> WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    std::optional<Vec2> WorldToCanvasPoint(const Vec3& world) const;
    Vec3 CanvasToWorldPoint(const Vec2& canvas, float distance) const;
};

}  // namespace engine

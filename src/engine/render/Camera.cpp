/*
 * Builds the camera's matrices for a frame and converts points between world, viewport and canvas
 * in both directions. The conversions from the world go through Frame, while those back to it use
 * the transform and lens settings directly, so a change to the projection must be made in both.
 * OnEnable and OnDisable keep the render system's list of cameras current.
 */
#include "engine/render/Camera.h"

#include "engine/Host.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace engine {

Camera* Camera::Main() {
    Host* host = Host::Current();
    auto* system = host ? host->system<RenderSystem>() : nullptr;
    return system ? system->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderSystem::Of(host()).Register(*this);
}

void Camera::OnDisable() {
    if (auto* system = host().system<RenderSystem>()) {
        system->Unregister(*this);
    }
}

CameraFrame Camera::Frame(const Viewport& viewport) const {
    CameraFrame f;
    const Quat rotation = transform().rotation();
    f.position = transform().position();
    f.forward = rotation * Vec3(0.f, 0.f, 1.f);
    f.up = rotation * Vec3(0.f, 1.f, 0.f);
    f.right = rotation * Vec3(1.f, 0.f, 0.f);
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the view.
    f.view = glm::inverse(glm::translate(Mat4(1.f), f.position) * glm::mat4_cast(rotation));
    f.nearClip = nearClipPlane;
    f.farClip = farClipPlane;
    f.orthographic = orthographic;
    if (orthographic) {
        const float h = orthographicSize;
        // The half width follows from the height: a size of 5 shows 5 * 0.5625 = 2.8125 units to
        // each side.
        f.projection =
            glm::orthoLH_NO(-h * kAspect, h * kAspect, -h, h, nearClipPlane, farClipPlane);
    } else {
        f.projection =
            glm::perspectiveLH_NO(glm::radians(fieldOfView), kAspect, nearClipPlane, farClipPlane);
    }
    f.pixelOrigin = viewport.offset;
    f.pixelSize = viewport.pixelSize();
    return f;
}

std::optional<Vec3> Camera::WorldToViewportPoint(const Vec3& world) const {
    // The viewport sets only the pixel rectangle, which is not read here, so its size does not
    // affect the result.
    const CameraFrame f = Frame(Viewport::Fit(720, 1280));
    const Vec3 view = Vec3(f.view * Vec4(world, 1.f));
    // A perspective view has no image of points level with or behind the eye, and dividing by
    // their w would mirror them or fail.
    if (!orthographic && view.z <= 0.f) {
        return std::nullopt;
    }
    const Vec4 clip = f.projection * Vec4(view, 1.f);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3(ndc * 0.5f + 0.5f, view.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& p) const {
    const Vec2 ndc = Vec2(p) * 2.f - 1.f;
    // Half the visible height at that distance: 60 degrees at 10 units gives 10 * tan(30°), about
    // 5.77. In orthographic view it is the same at every distance.
    const float halfHeight =
        orthographic ? orthographicSize : p.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 view(ndc.x * halfHeight * kAspect, ndc.y * halfHeight, p.z);
    return transform().position() + transform().rotation() * view;
}

std::optional<Vec2> Camera::WorldToCanvasPoint(const Vec3& world) const {
    const auto v = WorldToViewportPoint(world);
    if (!v) {
        return std::nullopt;
    }
    // Viewport y runs up and canvas y down, so 0.75 becomes 0.25 of the canvas height.
    return Vec2(v->x * Viewport::kCanvasWidth, (1.f - v->y) * Viewport::kCanvasHeight);
}

Vec3 Camera::CanvasToWorldPoint(const Vec2& canvas, float distance) const {
    return ViewportToWorldPoint(
        {canvas.x / Viewport::kCanvasWidth, 1.f - canvas.y / Viewport::kCanvasHeight, distance});
}

}  // namespace engine

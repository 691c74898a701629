#pragma once

#include "engine/Math.h"

namespace engine {
class Camera;
}

// Where a mode wants the camera: its projection and size, world position and rotation. Every
// mode places the main camera by its own rig when it is set up, so whichever mode was active
// before, the view is the one of the active mode.
struct CameraRig {
    bool orthographic = true;
    // Half the visible height in world units (orthographic) or the vertical field of view in
    // degrees (perspective).
    float size = 5.f;
    engine::Vec3 position{0.f};
    engine::Vec3 rotation{0.f};

    // Stops the camera's tweens and puts it where the rig says.
    void Place(engine::Camera& camera) const;
    // Places the host's main camera, if there is one.
    void PlaceMainCamera() const;
};

/*
 * Puts a camera into a rig's view: its tweens are cancelled, then projection, size and world pose
 * are written in one go.
 */
#include "modes/CameraRig.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"

void CameraRig::Place(engine::Camera& camera) const {
    // Comes first, so a tween left from the previous mode cannot move the camera off the rig
    // again.
    camera.host().tweens().Cancel(camera.gameObject());
    camera.orthographic = orthographic;
    if (orthographic) {
        camera.orthographicSize = size;
    } else {
        camera.fieldOfView = size;
    }
    engine::Transform& transform = camera.gameObject().transform();
    transform.SetPosition(position);
    transform.SetRotation(engine::EulerDegrees(rotation));
}

void CameraRig::PlaceMainCamera() const {
    if (engine::Camera* camera = engine::Camera::Main()) {
        Place(*camera);
    }
}

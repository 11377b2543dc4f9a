/*
 * Each late update recomputes the object's rotation from the camera's current pose, either by
 * copying the camera's rotation or by looking from the object towards the camera.
 */
#include "game/utility/CameraLookAt.h"

#include "engine/core/Transform.h"

namespace game {

void CameraLookAt::Declare(engine::Declaration<CameraLookAt>& d) {
    d.Field("constrainY", &CameraLookAt::constrainY);
    d.Field("flipY", &CameraLookAt::flipY);
    d.Field("hardCameraClamp", &CameraLookAt::hardCameraClamp);
    d.Field("Cam", &CameraLookAt::cam);
}

void CameraLookAt::Start() {
    // A camera set in the editor or through SetCam before this point is kept.
    if (!cam) {
        cam = engine::Camera::Main();
    }
}

void CameraLookAt::LateUpdate() {
    if (!cam) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Transform& camera = cam->GetTransform();
    if (hardCameraClamp) {
        // Returns early, so constrainY and flipY have no effect in this mode.
        transform.SetRotation(camera.Rotation());
        return;
    }
    engine::Vector3 direction = camera.Position() - transform.Position();
    if (constrainY) {
        direction.y = 0.0f;
    }
    engine::Quaternion rotation = engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
    if (flipY) {
        // Multiplied on the right, so the half turn is about the object's own up axis: a yaw of 30
        // degrees becomes 210.
        rotation = rotation * engine::Quaternion::AngleAxis(180.0f, engine::Vector3::Up());
    }
    transform.SetRotation(rotation);
}

} // namespace game

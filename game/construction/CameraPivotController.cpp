/*
 * Casts a ray through the middle of the camera's view every late frame and moves the object to
 * where it meets the ground layer.
 */
#include "game/construction/CameraPivotController.h"

#include "engine/camera/Camera.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

namespace game {

void CameraPivotController::Start() {
    if (!cam) {
        cam = engine::Camera::Main();
    }
}

void CameraPivotController::LateUpdate() {
    if (!cam) {
        return;
    }
    const engine::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    engine::RaycastHit hit;
    // The mask admits only the pivot's ground layer. On a miss the object keeps its last position.
    if (engine::Physics::Raycast(ray.Origin(), ray.Direction(), hit, engine::Physics::kInfinity,
                                 1 << kPivotGroundLayer)) {
        GetTransform().SetPosition(hit.point);
    }
}

} // namespace game

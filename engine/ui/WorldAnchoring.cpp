/*
 * Projects a world point through a camera and moves a screen element there.
 */
#include "engine/ui/WorldAnchoring.h"

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vector3> PlaceAtWorldPoint(RectTransform& element, const Vector3& worldPoint,
                                         const Camera* camera) {
    if (camera == nullptr) {
        camera = Camera::Main();
    }
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 projected = camera->WorldToScreenPoint(worldPoint);
    // The element moves even for a point behind the camera; a caller that wants to hide it then
    // must check the returned z.
    element.SetScreenPosition(Vector2(projected.x, projected.y));
    return projected;
}

} // namespace engine

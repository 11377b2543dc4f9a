#pragma once

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Moves a screen element's pivot onto a world point as the camera (the main camera when none is given)
/// sees it, and returns the point's screen projection: x and y in pixels, z its distance in front of
/// the camera. Without a camera nothing moves and nothing is returned.
std::optional<Vector3> PlaceAtWorldPoint(RectTransform& element, const Vector3& worldPoint,
                                         const Camera* camera = nullptr);

} // namespace engine

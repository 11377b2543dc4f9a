#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal, ///< the engine's default, which reports triggers
    Ignore,    ///< triggers are left out
    Collide,   ///< triggers are reported
};

/// Layers that queries test by default: every layer but "Ignore Raycast" (2).
constexpr int kDefaultRaycastLayers = ~(1 << 2);

/// One hit of a ray or sweep query. The collider pointer is valid for the duration of the caller's call.
struct RaycastHit {
    Vector3 point;                ///< where the ray or the swept shape touched the collider
    Vector3 normal;               ///< the collider's surface normal there
    float distance = 0.0f;        ///< along the query's direction from its origin
    Collider* collider = nullptr; ///< the collider hit
};

} // namespace engine

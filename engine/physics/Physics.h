#pragma once

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// The game's way into the current engine's physics world: queries, gravity and the layer collision
/// matrix. Queries see every transform as it is now.
class Physics {
public:
    /// Every layer.
    static constexpr int kAllLayers = ~0;
    /// Stands for a ray or cast without an end.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// True when a ray hits a collider; an unlimited ray ends after 10,000 units.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit of a ray.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit of a ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit of a sphere swept along a ray.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside a sphere.
    static std::vector<Collider*>
    OverlapSphere(Vector3 position, float radius, int layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside a box.
    static std::vector<Collider*>
    OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
               int layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Gravity in metres per second squared ((0, -9.81, 0) by default).
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    /// Makes two layers pass through each other (or meet again when ignore is false).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers pass through each other.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

} // namespace engine

#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Scene;

/// Agent size and surface limits the navigation mesh is built for.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f; ///< the mesh keeps this far from walls
    float agentHeight = 2.0f; ///< least headroom
    float agentClimb = 0.4f;  ///< highest step walked up
    float agentSlope = 45.0f; ///< steepest walkable slope in degrees
    float cellSize = 0.1666f; ///< horizontal resolution of the voxel grid
    float cellHeight = 0.1f;  ///< vertical resolution of the voxel grid
};

/// World triangles to build from: three indices into vertices per triangle.
struct NavMeshBuildInput {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// Result of a point sample on the navigation mesh.
struct NavMeshHit {
    Vector3 position;      ///< the nearest point on the mesh
    float distance = 0.0f; ///< from the sampled point
    bool hit = false;      ///< a point was found
};

/// The current engine's navigation mesh: built from a scene's walkable static geometry when the scene is
/// loaded (or from explicit triangles), sampled by point, walked by NavMeshAgent. One mesh per engine;
/// building again replaces it.
class NavMesh {
public:
    /// Every area.
    static constexpr int kAllAreas = -1;

    /// Builds from the solid static colliders (no body, not triggers) of a scene's active objects on the
    /// masked layers. False, logged, when nothing walkable came out.
    static bool BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings = {},
                               int layerMask = Physics::kAllLayers);
    /// Builds from explicit triangles. False, logged, when nothing walkable came out.
    static bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {});
    /// Drops the mesh.
    static void Clear();
    /// The nearest point of the mesh within a distance of a point.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
};

} // namespace engine

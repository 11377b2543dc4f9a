#pragma once

#include <filesystem>
#include <string>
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
    /// What BuildFromScene builds from: the solid static colliders' triangles of the scene's active objects.
    static NavMeshBuildInput GatherScene(Scene& scene, int layerMask = Physics::kAllLayers);
    /// Detour's data of the mesh of the triangles, for saving; empty, logged, when nothing walkable came out.
    static std::vector<unsigned char> Bake(const NavMeshBuildInput& input,
                                           const NavMeshBuildSettings& settings = {});
    /// Takes a mesh baked with these settings; false, logged, when it is damaged (the old mesh goes).
    static bool Load(const std::vector<unsigned char>& data, const NavMeshBuildSettings& settings = {});
    /// Where a scene's mesh baked ahead of time lies in the packaged folder.
    static std::filesystem::path BakedPath(const std::string& sceneName);
    /// Takes the scene's mesh baked ahead of time; builds it from the scene (slow: a frame's worth and more)
    /// when there is none or it does not load.
    static bool LoadOrBuildScene(Scene& scene);
    /// Drops the mesh.
    static void Clear();
    /// The nearest point of the mesh within a distance of a point.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
};

} // namespace engine

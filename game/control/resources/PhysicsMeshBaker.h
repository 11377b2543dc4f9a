#pragma once

#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/physics/ConvexHull.h"
#include "engine/render/Mesh.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// Bakes convex collision data for many meshes at once on the job system, the main thread waiting.
/// Persistent.
class PhysicsMeshBaker : public engine::Singleton<PhysicsMeshBaker> {
public:
    /// Meshes one job batch bakes.
    static constexpr int meshesPerJob = 10;
    /// Meshes with fewer vertices are not baked.
    static constexpr int kMinimumVertices = 10;

    /// The hull of each mesh of 10 vertices or more (null for the others), in list order; returns once
    /// every one is baked. Needs no baker object: the fragment unpacking of worlds built without the
    /// loading scene bakes the same way.
    static std::vector<std::shared_ptr<const engine::ConvexHull>>
    BakeMeshes(const std::vector<std::shared_ptr<engine::Mesh>>& meshes);

    void Awake() override;

    static void Declare(engine::Declaration<PhysicsMeshBaker>&) {}
};

} // namespace game

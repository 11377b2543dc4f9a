#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/navigation/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// The engine's navigation mesh on Detour, built with Recast. Game code reaches it through `NavMesh`
/// and `NavMeshAgent`.
class NavMeshWorld final : public EngineService {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;

    /// The current engine's navigation, made on first use.
    static NavMeshWorld& Get();

    /// Builds the mesh from triangles; false, logged, when nothing walkable came out (the old mesh goes).
    bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
    /// Detour's data of the mesh of the triangles; empty, logged, when nothing walkable came out. Touches
    /// no engine state, so it may run anywhere, ahead of time too.
    static std::vector<unsigned char> Bake(const NavMeshBuildInput& input,
                                           const NavMeshBuildSettings& settings);
    /// Takes a mesh baked with these settings; false, logged, when Detour refuses it (the old mesh goes).
    bool Load(const std::vector<unsigned char>& data, const NavMeshBuildSettings& settings);
    /// Drops the mesh.
    void Clear();
    /// The query on the mesh, or null without a mesh.
    dtNavMeshQuery* Query() const { return mesh_ != nullptr ? query_.get() : nullptr; }
    /// A filter that lets the masked areas pass.
    const dtQueryFilter& Filter(int areaMask);
    /// Grows with every build or clear, so agents know to find their place again.
    std::uint64_t Generation() const { return generation_; }
    /// Search box half size around a point for finding the mesh under an agent.
    Vector3 AgentExtents() const;
    /// The nearest point of the mesh within a distance.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavMeshBuildSettings settings_;
    std::uint64_t generation_ = 0;
};

} // namespace engine

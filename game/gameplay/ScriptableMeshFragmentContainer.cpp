#include "game/gameplay/ScriptableMeshFragmentContainer.h"

#include "engine/core/Log.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/ConvexHull.h"
#include "game/control/CompressionController.h"
#include "game/gameplay/MeshLoadContainer.h"

namespace game {
namespace {

constexpr int kBakeBatch = 10;

MeshLoadContainer::MeshLoad Unpack(const ScriptableMeshFragmentContainer& container) {
    MeshLoadContainer::MeshLoad load;
    load.container = &container;
    try {
        load.meshes = CompressionController::UnzipMesh(container.AllBytes);
    } catch (const MeshFragmentError& e) {
        engine::Log::Format(engine::LogLevel::Error, "{}: {}", container.Path(), e.what());
        load.broken = true;
    }
    load.hulls.resize(load.meshes.size());
    const std::vector<std::shared_ptr<engine::Mesh>>& meshes = load.meshes;
    std::vector<std::shared_ptr<const engine::ConvexHull>>& hulls = load.hulls;
    engine::JobSystem::ScheduleParallelFor(static_cast<int>(meshes.size()), kBakeBatch,
                                           [&meshes, &hulls](int i) {
                                               if (meshes[i]->VertexCount() >=
                                                   ScriptableMeshFragmentContainer::kLeastBakedVertices) {
                                                   hulls[i] = engine::ConvexHull::Bake(meshes[i]->Vertices());
                                               }
                                           })
        .Complete();
    return load;
}

} // namespace

std::shared_ptr<engine::Mesh>
ScriptableMeshFragmentContainer::GetMesh(int index, bool bakeMesh,
                                         std::shared_ptr<const engine::ConvexHull>& physicsMesh) {
    physicsMesh = nullptr;
    MeshLoadContainer* cache = MeshLoadContainer::Instance();
    const MeshLoadContainer::MeshLoad* found = nullptr;
    MeshLoadContainer::MeshLoad uncached;
    if (cache != nullptr) {
        for (const MeshLoadContainer::MeshLoad& load : cache->AllCurrentMeshLoads) {
            if (load.container == this) {
                found = &load;
                break;
            }
        }
        if (found == nullptr) {
            cache->AllCurrentMeshLoads.push_back(Unpack(*this));
            found = &cache->AllCurrentMeshLoads.back();
        }
    } else {
        uncached = Unpack(*this);
        found = &uncached;
    }
    if (found->broken) {
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(found->meshes.size())) {
        engine::Log::Format(engine::LogLevel::Error, "{}: mesh index {} is outside its {} meshes", Path(),
                            index, found->meshes.size());
        return nullptr;
    }
    if (bakeMesh) {
        physicsMesh = found->hulls[static_cast<std::size_t>(index)];
    }
    return found->meshes[static_cast<std::size_t>(index)];
}

} // namespace game

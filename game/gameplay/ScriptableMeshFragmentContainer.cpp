/*
 * Hands out single meshes from a packed list that is unpacked as a whole. GetMesh looks for this
 * container's entry in the shared MeshLoadContainer and has Unpack make one when there is none.
 * Without that cache it unpacks again on each call and keeps nothing afterwards.
 */
#include "game/gameplay/ScriptableMeshFragmentContainer.h"

#include "engine/core/Log.h"
#include "game/control/CompressionController.h"
#include "game/control/resources/PhysicsMeshBaker.h"
#include "game/gameplay/MeshLoadContainer.h"

namespace game {
namespace {

MeshLoadContainer::MeshLoad Unpack(const ScriptableMeshFragmentContainer& container) {
    MeshLoadContainer::MeshLoad load;
    load.container = &container;
    try {
        load.meshes = CompressionController::UnzipMesh(container.AllBytes);
    } catch (const MeshFragmentError& e) {
        engine::Log::Format(engine::LogLevel::Error, "{}: {}", container.Path(), e.what());
        // The broken load is returned like a good one, so the cache remembers it and a bad list is
        // unpacked and logged once, not at each request.
        load.broken = true;
    }
    // GetMesh reads hulls and meshes with the same index, so both lists must keep the same order.
    load.hulls = PhysicsMeshBaker::BakeMeshes(load.meshes);
    return load;
}

} // namespace

std::shared_ptr<engine::Mesh>
ScriptableMeshFragmentContainer::GetMesh(int index, bool bakeMesh,
                                         std::shared_ptr<const engine::ConvexHull>& physicsMesh) {
    physicsMesh = nullptr;
    MeshLoadContainer* cache = MeshLoadContainer::Instance();
    const MeshLoadContainer::MeshLoad* found = nullptr;
    // Declared out here because found may point at it until the function returns.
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

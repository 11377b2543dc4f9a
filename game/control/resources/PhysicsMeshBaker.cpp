/*
 * Bakes convex hulls in parallel: the calling thread first copies out the vertices, then job
 * batches fill a result list whose indices match those of the input meshes.
 */
#include "game/control/resources/PhysicsMeshBaker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"

namespace game {

void PhysicsMeshBaker::Awake() {
    if (CreateSingleton()) {
        engine::Engine::Current()->DontDestroyOnLoad(&GetGameObject());
    }
}

std::vector<std::shared_ptr<const engine::ConvexHull>>
PhysicsMeshBaker::BakeMeshes(const std::vector<std::shared_ptr<engine::Mesh>>& meshes) {
    // Each item reads only its own mesh (copied out first: readability checks log) and writes its own
    // slot.
    std::vector<std::vector<engine::Vector3>> vertices(meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i] != nullptr && meshes[i]->VertexCount() >= kMinimumVertices) {
            vertices[i] = meshes[i]->Vertices();
        }
    }
    std::vector<std::shared_ptr<const engine::ConvexHull>> hulls(meshes.size());
    // The lambda refers to both local vectors, so the wait in Complete must come before they go
    // out of scope. They are sized beforehand so that no slot moves while jobs write.
    engine::JobSystem::ScheduleParallelFor(static_cast<int>(meshes.size()), meshesPerJob, [&](int index) {
        if (!vertices[index].empty()) {
            hulls[index] = engine::ConvexHull::Bake(vertices[index]);
        }
    }).Complete();
    return hulls;
}

} // namespace game

#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Collider.h"

namespace engine {

bool NavMesh::BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings, int layerMask) {
    NavMeshBuildInput input;
    Engine::Current()->VisitObjects(false, [&](GameObject& object) {
        if (object.GetScene() != &scene || (layerMask >> object.Layer() & 1) == 0) {
            return true;
        }
        for (Collider* collider : object.GetComponents<Collider>()) {
            if (collider->Enabled() && !collider->IsTrigger() && collider->AttachedRigidbody() == nullptr) {
                collider->AppendTriangles(input.vertices, input.indices);
            }
        }
        return true;
    });
    return Build(input, settings);
}

bool NavMesh::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    return NavMeshWorld::Get().Build(input, settings);
}

void NavMesh::Clear() {
    NavMeshWorld::Get().Clear();
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavMeshWorld::Get().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

} // namespace engine

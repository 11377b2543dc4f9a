#include "engine/navigation/NavMesh.h"

#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"

namespace engine {

bool NavMesh::BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings, int layerMask) {
    return Build(GatherScene(scene, layerMask), settings);
}

NavMeshBuildInput NavMesh::GatherScene(Scene& scene, int layerMask) {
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
    return input;
}

std::vector<unsigned char> NavMesh::Bake(const NavMeshBuildInput& input,
                                         const NavMeshBuildSettings& settings) {
    return NavMeshWorld::Bake(input, settings);
}

bool NavMesh::Load(const std::vector<unsigned char>& data, const NavMeshBuildSettings& settings) {
    return NavMeshWorld::Get().Load(data, settings);
}

std::filesystem::path NavMesh::BakedPath(const std::string& sceneName) {
    return Application::PackagedFolder() / "navmesh" / (sceneName + ".navmesh");
}

bool NavMesh::LoadOrBuildScene(Scene& scene) {
    const std::filesystem::path path = BakedPath(scene.Name());
    std::ifstream file(path, std::ios::binary);
    if (file) {
        const std::vector<unsigned char> data{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        if (Load(data)) {
            return true;
        }
        Log::Warning("NavMesh: '" + path.string() + "' did not load; building the mesh from the scene");
    }
    return BuildFromScene(scene);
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

/*
 * Puts a static front on the current engine's NavMeshWorld and adds the two ways a scene gets its
 * mesh. One gathers collider triangles into a NavMeshBuildInput and builds from them; the other
 * reads a baked file from the packaged folder and falls back to the first when that yields no
 * mesh. No state is kept here: mesh, query and settings live in the service, so a later load or
 * build replaces what agents walk on.
 */
#include "engine/navigation/NavMesh.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFile.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

/// A baked mesh of the largest level is tens of kilobytes; a file this large is not one, and is not read.
constexpr std::size_t kMaxBakedBytes = 16u * 1024u * 1024u;

} // namespace

bool NavMesh::BuildFromScene(Scene& scene, const NavMeshBuildSettings& settings, int layerMask) {
    return Build(GatherScene(scene, layerMask), settings);
}

NavMeshBuildInput NavMesh::GatherScene(Scene& scene, int layerMask) {
    NavMeshBuildInput input;
    Engine::Current()->VisitObjects(false, [&](GameObject& object) {
        // The shift is done before the mask test: for layer 3 and mask 8, 8 >> 3 is 1 and the
        // object counts; with mask 4 it is 0.
        if (object.GetScene() != &scene || (layerMask >> object.Layer() & 1) == 0) {
            return true;
        }
        for (Collider* collider : object.GetComponents<Collider>()) {
            // The mesh stays as it was built, so a collider with a body could move off and leave
            // its old shape behind in it.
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
    std::string problem;
    if (const std::optional<std::string> bytes = ReadBoundedFile(path, kMaxBakedBytes, problem)) {
        // A failed load has already dropped the earlier mesh, so the build below has to follow.
        if (Load(std::vector<unsigned char>(bytes->begin(), bytes->end()))) {
            return true;
        }
        problem = "did not load";
    }
    // A scene without a baked mesh is usual; anything else is said.
    if (problem != kFileNotFound) {
        Log::Warning("NavMesh: '" + path.string() + "' " + problem + "; building the mesh from the scene");
    }
    // Load above and this build both take the default settings, so baked files have to be made
    // with the defaults too.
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

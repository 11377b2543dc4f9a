#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Mesh.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class ConvexHull;
}

namespace game {

class ScriptableMeshFragmentContainer;

/// The world scene's caches of unpacked fragment lists and of structures' combined meshes.
class MeshLoadContainer : public engine::Singleton<MeshLoadContainer> {
public:
    /// One unpacked container with its baked hulls (null where a mesh is too small to bake).
    struct MeshLoad {
        const ScriptableMeshFragmentContainer* container = nullptr;
        std::vector<std::shared_ptr<engine::Mesh>> meshes;
        std::vector<std::shared_ptr<const engine::ConvexHull>> hulls;
        /// The container's bytes could not be unpacked (logged once); its meshes are asked for quietly.
        bool broken = false;
    };
    /// One container's combined structure mesh.
    struct MeshLoadForStructureSkinned {
        const ScriptableMeshFragmentContainer* container = nullptr;
        std::shared_ptr<engine::Mesh> mesh;
    };

    std::vector<MeshLoad> AllCurrentMeshLoads;
    std::vector<MeshLoadForStructureSkinned> AllCurrentMeshLoadsForStructures;

    void Awake() override { CreateSingleton(); }

    static void Declare(engine::Declaration<MeshLoadContainer>&) {}
};

} // namespace game

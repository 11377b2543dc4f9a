#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Bytes.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/render/Mesh.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class ConvexHull;
}

namespace game {

/// The packed chunk meshes of one structure model.
class ScriptableMeshFragmentContainer : public engine::ScriptableObject {
public:
    /// The packed mesh list.
    std::vector<std::uint8_t> AllBytes;

    /// The mesh at a position of the unpacked list, and with bakeMesh its collision hull (null for a
    /// mesh too small to bake). Unpacks and bakes once per world scene when a mesh cache exists. Null,
    /// logged, for a list that does not unpack or an index outside it.
    std::shared_ptr<engine::Mesh> GetMesh(int index, bool bakeMesh,
                                          std::shared_ptr<const engine::ConvexHull>& physicsMesh);

    static void Declare(engine::Declaration<ScriptableMeshFragmentContainer>& d) {
        d.Field("AllBytes", &ScriptableMeshFragmentContainer::AllBytes);
    }
};

} // namespace game

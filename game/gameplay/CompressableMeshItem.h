#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/ScriptableMeshFragmentContainer.h"

namespace game {

/// Gives a chunk its mesh, and its convex collider, from a fragment container.
class CompressableMeshItem : public engine::Behaviour {
public:
    /// The chunk's position in the container's list.
    int MeshIndex = 0;
    /// The container; may be unset.
    engine::Ref<ScriptableMeshFragmentContainer> MeshFragment;

    /// Sets the mesh up once; a chunk without container, mesh filter or valid index keeps its mesh.
    void Initialize();

    void Start() override { Initialize(); }

    static void Declare(engine::Declaration<CompressableMeshItem>& d) {
        d.Field("MeshIndex", &CompressableMeshItem::MeshIndex);
        d.Field("MeshFragment", &CompressableMeshItem::MeshFragment);
    }

private:
    bool initialized_ = false;
};

} // namespace game

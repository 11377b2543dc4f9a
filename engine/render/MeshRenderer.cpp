/*
 * Carries the mesh's local bounds through the object's matrix, or gives a zero-size box at the
 * object's position without a filter or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    return filter->SharedMesh()->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

} // namespace engine

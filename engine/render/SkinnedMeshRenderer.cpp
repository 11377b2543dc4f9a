/*
 * Places vertices by their bones and builds world bounds from them. The bounds either walk the
 * skinned vertices, which is exact but costs a transform per vertex, or carry the mesh's stored
 * box through the renderer's own matrix.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Vector3 SkinnedMeshRenderer::SkinnedVertex(int index) const {
    const Vector3& vertex = mesh_->Vertices()[index];
    const std::vector<int>& boneIndices = mesh_->BoneIndices();
    // Vertices past the end of the bone indices get -1 and so take the fallback below.
    const int bone = index < static_cast<int>(boneIndices.size()) ? boneIndices[index] : -1;
    // A vertex without a live bone stays where the renderer's own transform puts it.
    if (bone < 0 || bone >= static_cast<int>(bones_.size()) || !bones_[bone] ||
        bone >= static_cast<int>(mesh_->BindPoses().size())) {
        return GetTransform().TransformPoint(vertex);
    }
    // The bind pose is applied first, taking the vertex into the bone's space; the bone's matrix
    // then takes it to the world.
    return bones_[bone]->LocalToWorldMatrix().MultiplyPoint3x4(
        mesh_->BindPoses()[bone].MultiplyPoint3x4(vertex));
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh_ || mesh_->VertexCount() == 0) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    if (!updateWhenOffscreen_ || !mesh_->IsReadable()) {
        return mesh_->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
    }
    Bounds bounds(SkinnedVertex(0), Vector3::Zero());
    for (int i = 1; i < mesh_->VertexCount(); ++i) {
        bounds.Encapsulate(SkinnedVertex(i));
    }
    return bounds;
}

} // namespace engine

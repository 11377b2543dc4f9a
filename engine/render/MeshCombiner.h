#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class SkinnedMeshRenderer;

/// One mesh placed for combining.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform = Matrix4x4::Identity();
};

/// Joins meshes into one. As a component it combines objects into a skinned mesh on its own object, in
/// which every object's part follows that object's transform.
class MeshCombiner : public Component {
public:
    /// One mesh of the placed meshes: each mesh's sub-meshes become sub-meshes of the result, or with
    /// mergeSubMeshes one sub-mesh holds every triangle.
    static std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& instances,
                                               bool mergeSubMeshes = false);

    /// A combined mesh to use instead of building one, when it fits the objects given next.
    void SetMeshToReuse(std::shared_ptr<Mesh> mesh) { reuse_ = std::move(mesh); }
    /// Combines the meshes (mesh filter and mesh renderer) of the objects into one skinned mesh renderer
    /// on this object with one sub-mesh per distinct material; hides the objects' own renderers. Objects
    /// without both are skipped. Answers the renderer, or null when nothing could be combined.
    SkinnedMeshRenderer* CombineSkinned(const std::vector<GameObject*>& objects);

private:
    std::shared_ptr<Mesh> reuse_;
};

} // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a skinned mesh whose vertices follow their bones' transforms.
class SkinnedMeshRenderer : public Renderer {
public:
    /// The mesh.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The bone transforms, as the mesh's bone indices number them.
    const std::vector<Ref<Transform>>& Bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    /// Whether the bounds follow the bones (also while off screen) instead of the bind pose.
    bool UpdateWhenOffscreen() const { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }

    /// A vertex where its bone puts it now, in world space.
    Vector3 SkinnedVertex(int index) const;
    /// The box around the skinned vertices (with UpdateWhenOffscreen), else the bind-pose mesh's.
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    bool updateWhenOffscreen_ = false;
};

} // namespace engine

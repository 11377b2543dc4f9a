#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialLook.h"

namespace engine {

class Camera;
class Component;
class Material;
class Mesh;
class Renderer;
class Transform;
struct DebugLine;

/// One sub-mesh to draw with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    MaterialLook look = MaterialLook::Lit;
    /// The colour to tint with (the material's, or a sprite's tint times it).
    Color color = Color::White();
    /// Object to world; the identity for skinned meshes, whose bones place every vertex.
    Matrix4x4 model = Matrix4x4::Identity();
    /// For a skinned mesh, the index of its first matrix in BoneMatrices(); else -1.
    int firstBone = -1;
    /// Squared distance from the camera to the centre of the bounds.
    float distance = 0.0f;
};

/// A vertex of the frame's particles and trails: a point in the world and its colour.
struct ColoredVertex {
    Vector3 position;
    Color color;
};

/// What one camera sees in a frame, ready for a graphics device: the matrices, the meshes to draw in
/// order (opaque nearest first, grouped by material; see-through farthest first), every skinned mesh's
/// bone matrices in one list, and the particles and trails as coloured triangles. Building it again
/// reuses the lists, so a settled scene allocates nothing per frame.
class DrawList {
public:
    /// Where a transform is drawn this frame when that differs from its pose (a body between physics
    /// steps); false draws it at its pose.
    using PoseSource = bool (*)(const Transform& transform, Matrix4x4& drawn);

    /// Sets the source of drawn poses; null (the default) draws every transform at its pose.
    void SetPoseSource(PoseSource source) { poseSource_ = source; }
    /// Sets the world's bend (RenderService::WorldBend); while it is not 0 a renderer with a
    /// WorldBendBounds is culled by those bounds.
    void SetBend(float bend) { bend_ = bend; }
    /// The world's bend.
    float Bend() const { return bend_; }
    /// Gathers what the camera sees from the live renderers and the playing particle systems.
    void Build(const Camera& camera, const std::vector<Renderer*>& renderers,
               const std::vector<Component*>& particleSystems);

    /// Adds the lines to the effects as thin strips facing the camera; after Build, which clears them.
    void AddLines(const std::vector<DebugLine>& lines);

    /// World to camera, looking down -z as graphics devices expect.
    const Matrix4x4& View() const { return view_; }
    /// Camera to clip space.
    const Matrix4x4& Projection() const { return projection_; }
    /// The camera's position in the world.
    const Vector3& Eye() const { return eye_; }
    /// The opaque items, nearest first within each material.
    const std::vector<DrawItem>& Opaque() const { return opaque_; }
    /// The see-through items, farthest first.
    const std::vector<DrawItem>& Transparent() const { return transparent_; }
    /// Bone-to-world matrices of every skinned item (bone transform times bind pose).
    const std::vector<Matrix4x4>& BoneMatrices() const { return bones_; }
    /// Particles and trails: three vertices a triangle, blended over the scene.
    const std::vector<ColoredVertex>& Effects() const { return effects_; }
    /// Renderers left out because the camera cannot see them.
    int Culled() const { return culled_; }

private:
    void AddRenderer(const Camera& camera, Renderer& renderer);
    void AddItems(Renderer& renderer, const Mesh& mesh, const Matrix4x4& model, int firstBone,
                  const Color& tint);
    void AddQuad(const Vector3& centre, const Vector3& right, const Vector3& up, const Color& color);
    void AddTrail(Renderer& renderer);
    void AddParticles(Component& system);
    Matrix4x4 DrawnMatrix(const Transform& transform) const;

    PoseSource poseSource_ = nullptr;
    float bend_ = 0.0f;
    Matrix4x4 view_;
    Matrix4x4 projection_;
    Vector3 eye_;
    Vector3 cameraRight_;
    Vector3 cameraUp_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<Matrix4x4> bones_;
    std::vector<ColoredVertex> effects_;
    int culled_ = 0;
};

} // namespace engine

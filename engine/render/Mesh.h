#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A range of a mesh's triangle index list drawn with one material.
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
};

/// Geometry: vertices, normals, texture coordinates and a triangle index list split into sub-meshes.
/// A skinned mesh also names the bone of each vertex and the bones' bind poses. Once uploaded without
/// keeping it readable, its data can no longer be read back.
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    /// An identity no other mesh of the process shares (graphics caches key on it, not the address).
    std::uint64_t Id() const { return id_; }
    /// Grows with every change of the geometry, so a cache knows when to upload again.
    std::uint64_t Version() const { return version_; }

    /// The mesh's name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Vertex positions (empty, logged, when not readable).
    const std::vector<Vector3>& Vertices() const;
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    /// Vertex normals.
    const std::vector<Vector3>& Normals() const;
    void SetNormals(std::vector<Vector3> normals);
    /// The first texture-coordinate set (its count may differ from the vertex count).
    const std::vector<Vector2>& UV() const;
    void SetUV(std::vector<Vector2> uv);

    /// The whole triangle index list over every sub-mesh.
    const std::vector<int>& Triangles() const;
    /// Replaces the index list with one sub-mesh covering it; indices outside the vertices are refused.
    void SetTriangles(std::vector<int> triangles);
    /// The sub-meshes.
    const std::vector<SubMeshDescriptor>& SubMeshes() const { return subMeshes_; }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Sets the sub-meshes; ranges outside the index list are refused.
    void SetSubMeshes(std::vector<SubMeshDescriptor> subMeshes);
    /// The indices of one sub-mesh.
    std::vector<int> GetTriangles(int subMesh) const;

    /// The bone of each vertex (skinned meshes: one bone, full weight).
    const std::vector<int>& BoneIndices() const { return boneIndices_; }
    void SetBoneIndices(std::vector<int> bones);
    /// Each bone's world-to-bone matrix at binding time, relative to the mesh's space.
    const std::vector<Matrix4x4>& BindPoses() const { return bindPoses_; }
    void SetBindPoses(std::vector<Matrix4x4> poses);

    /// Area-weighted normals from the triangles.
    void RecalculateNormals();
    /// The bounds of the vertices.
    void RecalculateBounds();
    /// The box around the vertices, as of the last recalculation or change of vertices.
    const Bounds& GetBounds() const { return bounds_; }

    /// Hands the mesh to the graphics device (the render service's uploader, when there is one);
    /// without markNoLongerReadable it stays readable here.
    void UploadMeshData(bool markNoLongerReadable);
    /// Whether the data can be read back.
    bool IsReadable() const { return readable_; }

private:
    bool CheckReadable() const;

    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    std::vector<SubMeshDescriptor> subMeshes_;
    std::vector<int> boneIndices_;
    std::vector<Matrix4x4> bindPoses_;
    Bounds bounds_;
    bool readable_ = true;
};

} // namespace engine

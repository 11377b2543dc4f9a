/*
 * Joins several meshes into one, either as fixed geometry or as a skinned mesh whose parts keep
 * following their objects. Both ways use AppendVertices to place a part, then shift its indices by
 * the base it returns. CombineSkinned gathers the usable parts, builds vertices, bones and
 * triangles per material, then gives the reused or a new mesh to the skinned renderer. Part order
 * numbers the bones and material order numbers the sub-meshes, so those lists must stay in step.
 */
#include "engine/render/MeshCombiner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// Appends a mesh's vertices, normals and UVs placed by a matrix; answers the first new vertex's index.
int AppendVertices(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
                   const Mesh& part, const Matrix4x4& matrix) {
    // Taken before anything is appended. With 24 vertices already present, index 3 of this part
    // becomes 27 in the combined list.
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& vertex : part.Vertices()) {
        vertices.push_back(matrix.MultiplyPoint3x4(vertex));
    }
    for (const Vector3& normal : part.Normals()) {
        normals.push_back(matrix.MultiplyVector(normal).Normalized());
    }
    uv.insert(uv.end(), part.UV().begin(), part.UV().end());
    return base;
}

} // namespace

std::shared_ptr<Mesh> MeshCombiner::CombineMeshes(const std::vector<CombineInstance>& instances,
                                                  bool mergeSubMeshes) {
    auto combined = std::make_shared<Mesh>("Combined Mesh");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<SubMeshDescriptor> subMeshes;
    for (const CombineInstance& instance : instances) {
        // Skipping leaves no gap, as the next base comes from what was really appended. If no
        // instance is usable, the result is an empty mesh, not null.
        if (!instance.mesh || !instance.mesh->IsReadable()) {
            Log::Warning("A missing or unreadable mesh was left out of a combined mesh");
            continue;
        }
        const int base = AppendVertices(vertices, normals, uv, *instance.mesh, instance.transform);
        for (int s = 0; s < instance.mesh->SubMeshCount(); ++s) {
            const int start = static_cast<int>(triangles.size());
            for (const int index : instance.mesh->GetTriangles(s)) {
                triangles.push_back(base + index);
            }
            subMeshes.push_back({start, static_cast<int>(triangles.size()) - start});
        }
    }
    if (mergeSubMeshes) {
        // The index lists already lie end to end, so one range over them all is enough to merge.
        subMeshes = {{0, static_cast<int>(triangles.size())}};
    }
    // A part without normals makes the counts differ, for example 24 normals for 48 vertices.
    // Later normals would then sit at the wrong vertices, so none are set.
    const bool hasNormals = normals.size() == vertices.size();
    combined->SetVertices(std::move(vertices));
    if (hasNormals) {
        combined->SetNormals(std::move(normals));
    }
    combined->SetUV(std::move(uv));
    combined->SetTriangles(std::move(triangles));
    combined->SetSubMeshes(std::move(subMeshes));
    return combined;
}

SkinnedMeshRenderer* MeshCombiner::CombineSkinned(const std::vector<GameObject*>& objects) {
    struct Part {
        GameObject* object;
        std::shared_ptr<Mesh> mesh;
        MeshRenderer* renderer;
    };
    // Gathering first gives the vertex total for the reuse test and numbers the bones without gaps
    // for skipped objects.
    std::vector<Part> parts;
    int vertexCount = 0;
    for (GameObject* object : objects) {
        MeshFilter* filter = object != nullptr ? object->GetComponent<MeshFilter>() : nullptr;
        MeshRenderer* renderer = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
        if (filter == nullptr || renderer == nullptr || !filter->SharedMesh() ||
            !filter->SharedMesh()->IsReadable()) {
            continue;
        }
        parts.push_back({object, filter->SharedMesh(), renderer});
        vertexCount += filter->SharedMesh()->VertexCount();
    }
    // Leaves before any renderer has been disabled, so the objects stay as they were.
    if (parts.empty()) {
        Log::Format(LogLevel::Warning, "Mesh combiner on '{}' found nothing to combine", Name());
        return nullptr;
    }

    // One sub-mesh per distinct material, in the order the materials are first met.
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::vector<int>> trianglesPerMaterial;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> bones;
    std::vector<Matrix4x4> bindPoses;
    std::vector<Ref<Transform>> boneTransforms;
    const Matrix4x4 rootToWorld = GetTransform().LocalToWorldMatrix();
    const Matrix4x4 worldToRoot = GetTransform().WorldToLocalMatrix();
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        Transform& partTransform = part.object->GetTransform();
        const int base = AppendVertices(vertices, normals, uv, *part.mesh,
                                        worldToRoot * partTransform.LocalToWorldMatrix());
        bones.insert(bones.end(), part.mesh->VertexCount(), static_cast<int>(p));
        // Takes a vertex from this object's space back to the part's own, so the bone's current
        // matrix can place it. With this object at the origin, a part at x = 5 and a vertex at
        // local x = 1, the mesh stores 6 and the bind pose gives 1; moving the part to x = 8 then
        // puts the vertex at 9.
        bindPoses.push_back(partTransform.WorldToLocalMatrix() * rootToWorld);
        boneTransforms.emplace_back(&partTransform);
        const std::vector<std::shared_ptr<Material>>& partMaterials = part.renderer->SharedMaterials();
        for (int s = 0; s < part.mesh->SubMeshCount(); ++s) {
            // Sub-meshes beyond the last material use that last one: three sub-meshes with two
            // materials take 0, 1 and 1. With no materials they are grouped under a null entry.
            const std::shared_ptr<Material> material =
                partMaterials.empty() ? nullptr
                                      : partMaterials[std::min<std::size_t>(s, partMaterials.size() - 1)];
            // Compares pointers, so two materials with equal values still get separate sub-meshes.
            auto found = std::find(materials.begin(), materials.end(), material);
            if (found == materials.end()) {
                materials.push_back(material);
                trianglesPerMaterial.emplace_back();
                // The push_back may have moved the storage, so the iterator is fetched again.
                found = materials.end() - 1;
            }
            std::vector<int>& target = trianglesPerMaterial[found - materials.begin()];
            for (const int index : part.mesh->GetTriangles(s)) {
                target.push_back(base + index);
            }
        }
        part.renderer->SetEnabled(false);
    }

    std::shared_ptr<Mesh> mesh;
    // Only counts are compared, so the caller must pass the same objects in the same order as the
    // reused mesh was built from: its bone indices and bind poses are kept, while the bones and
    // materials come from this call.
    if (reuse_ && reuse_->VertexCount() == vertexCount &&
        reuse_->SubMeshCount() == static_cast<int>(materials.size())) {
        mesh = reuse_;
    } else {
        if (reuse_) {
            Log::Format(LogLevel::Warning, "Mesh combiner on '{}' cannot reuse mesh '{}': it does not fit",
                        Name(), reuse_->Name());
        }
        mesh = std::make_shared<Mesh>(Name());
        std::vector<int> triangles;
        std::vector<SubMeshDescriptor> subMeshes;
        for (const std::vector<int>& list : trianglesPerMaterial) {
            // Lists of 36 and 12 indices become the ranges 0+36 and 36+12.
            subMeshes.push_back({static_cast<int>(triangles.size()), static_cast<int>(list.size())});
            triangles.insert(triangles.end(), list.begin(), list.end());
        }
        const bool hasNormals = normals.size() == vertices.size();
        mesh->SetVertices(std::move(vertices));
        if (hasNormals) {
            mesh->SetNormals(std::move(normals));
        }
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        mesh->SetSubMeshes(std::move(subMeshes));
        mesh->SetBoneIndices(std::move(bones));
        mesh->SetBindPoses(std::move(bindPoses));
    }

    // A later call finds the renderer added here and replaces its contents instead of adding
    // another.
    SkinnedMeshRenderer* renderer = GetComponent<SkinnedMeshRenderer>();
    if (renderer == nullptr) {
        renderer = GetGameObject().AddComponent<SkinnedMeshRenderer>();
    }
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(std::move(boneTransforms));
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
}

} // namespace engine

/*
 * Supplies shared meshes by path, either built-in primitives or meshes read from JSON files.
 * LoadMesh asks the cache, whose loader LoadMeshFile branches on the path's prefix. File meshes go
 * on to ReadMeshJson, which reads the fields into a MeshFile, has Problem check them and only then
 * fills a Mesh, so a broken file gives null and not a partly filled mesh.
 */
#include "engine/render/MeshAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/serialization/Declaration.h"

namespace engine {

namespace {

constexpr const char* kBuiltinFolder = "builtin/";

/// What a mesh file holds; sub-meshes are [first index, index count] pairs.
struct MeshFile {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector2Int> subMeshes;

    static void Declare(Declaration<MeshFile>& d) {
        d.Field("vertices", &MeshFile::vertices);
        d.Field("normals", &MeshFile::normals);
        d.Field("uv", &MeshFile::uv);
        d.Field("triangles", &MeshFile::triangles);
        d.Field("subMeshes", &MeshFile::subMeshes);
    }
};

/// The first problem of a mesh file's geometry, or empty.
std::string Problem(const MeshFile& read) {
    if (read.triangles.size() % 3 != 0) {
        return "the triangle list's length is not a multiple of 3";
    }
    // Mesh::SetTriangles would refuse a bad index too, but it only logs and would leave the mesh
    // without triangles; checking here rejects the whole file.
    for (const int index : read.triangles) {
        if (index < 0 || index >= static_cast<int>(read.vertices.size())) {
            return "triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(read.vertices.size()) + " vertices";
        }
    }
    // Having no normals at all is allowed, since ReadMeshJson then computes them.
    if (!read.normals.empty() && read.normals.size() != read.vertices.size()) {
        return "there are not as many normals as vertices";
    }
    // For 36 indices, [30, 6] passes because 6 is not more than 36 - 30, while [30, 7] is refused.
    for (const Vector2Int& sub : read.subMeshes) {
        // Subtracting keeps the check from overflowing.
        if (sub.x < 0 || sub.y < 0 || sub.x > static_cast<int>(read.triangles.size()) ||
            sub.y > static_cast<int>(read.triangles.size()) - sub.x) {
            return "sub-mesh [" + std::to_string(sub.x) + ", " + std::to_string(sub.y) +
                   "] is outside the triangle list";
        }
    }
    return {};
}

} // namespace

std::shared_ptr<Mesh> ReadMeshJson(const Json& json, const std::string& name, ReadContext& context) {
    MeshFile read;
    if (!ReadValue(json, read, context)) {
        return nullptr;
    }
    if (const std::string problem = Problem(read); !problem.empty()) {
        context.Error(problem);
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(name);
    // Has to be noted before the normals are moved out below, or the list would look empty and the
    // file's own normals would be overwritten by computed ones.
    const bool hasNormals = !read.normals.empty();
    // Vertices go first because SetTriangles checks indices against them, and sub-meshes follow
    // the triangles because SetTriangles resets them to one range.
    mesh->SetVertices(std::move(read.vertices));
    mesh->SetNormals(std::move(read.normals));
    mesh->SetUV(std::move(read.uv));
    mesh->SetTriangles(std::move(read.triangles));
    if (!read.subMeshes.empty()) {
        std::vector<SubMeshDescriptor> subMeshes;
        for (const Vector2Int& sub : read.subMeshes) {
            subMeshes.push_back({sub.x, sub.y});
        }
        mesh->SetSubMeshes(std::move(subMeshes));
    }
    // Comes after both setters because it works from the stored positions and triangles.
    if (!hasNormals) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

namespace {

std::shared_ptr<Mesh> LoadMeshFile(const std::string& path) {
    // Cutting off the prefix turns "builtin/Cube" into "Cube". The view points into path, which
    // outlives the call.
    if (path.starts_with(kBuiltinFolder)) {
        std::shared_ptr<Mesh> mesh =
            CreatePrimitiveMesh(std::string_view(path).substr(std::string_view(kBuiltinFolder).size()));
        if (mesh == nullptr) {
            Log::Error(path + ": there is no such built-in mesh");
        }
        return mesh;
    }
    AssetFileContext context(path + ".json");
    std::optional<Json> json = ReadAssetJson(path);
    return json ? ReadMeshJson(*json, AssetName(path), context) : nullptr;
}

AssetCache<Mesh>& MeshCache() {
    static AssetCache<Mesh> cache(&LoadMeshFile);
    return cache;
}

} // namespace

std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
    return MeshCache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadMesh);
}

} // namespace engine

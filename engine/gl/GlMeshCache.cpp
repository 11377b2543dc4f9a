/*
 * Keeps one set of OpenGL buffers per mesh id. Get makes or refreshes an entry, Write interleaves
 * the mesh's separate arrays into one vertex stream, and Sweep drops entries whose last use lies
 * too far behind the frame counter. Upload goes through Get and can then exempt the entry from
 * sweeping. The OpenGL context must be current for these calls and for the destructor.
 */
#include "engine/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine::gl {

namespace {

// Position (3), normal (3), texture coordinate (2) and bone (1) floats per vertex.
constexpr int kFloatsPerVertex = 9;
// Buffers unused for this many frames are freed.
constexpr std::uint64_t kIdleFrames = 600;

void Release(GlMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, mesh] : meshes_) {
        Release(mesh);
    }
}

// An unreadable mesh without an entry gives null, as there is nothing to copy from; one with an
// entry keeps its last written buffers even if its version moved. The returned pointer survives
// later insertions, because unordered_map does not move its elements, but not a Sweep that erases
// the entry.
const GlMesh* GlMeshCache::Get(const Mesh& mesh) {
    auto found = meshes_.find(mesh.Id());
    if (found == meshes_.end()) {
        if (!mesh.IsReadable()) {
            return nullptr;
        }
        found = meshes_.emplace(mesh.Id(), GlMesh{}).first;
        GlMesh& made = found->second;
        glGenVertexArrays(1, &made.vertexArray);
        glGenBuffers(1, &made.vertexBuffer);
        glGenBuffers(1, &made.indexBuffer);
        Write(mesh, made);
    } else if (found->second.version != mesh.Version() && mesh.IsReadable()) {
        Write(mesh, found->second);
    }
    found->second.lastUsed = frame_;
    found->second.rebuildable = mesh.IsReadable();
    // A mesh without triangles keeps its entry but gives null.
    return found->second.indexCapacity > 0 ? &found->second : nullptr;
}

void GlMeshCache::Upload(const Mesh& mesh, bool markNoLongerReadable) {
    Get(mesh);
    // The entry is looked up again because Get's null does not tell a missing entry from one
    // without indices.
    auto found = meshes_.find(mesh.Id());
    if (markNoLongerReadable && found != meshes_.end()) {
        found->second.rebuildable = false;
    }
}

void GlMeshCache::Sweep() {
    for (auto entry = meshes_.begin(); entry != meshes_.end();) {
        // An entry last used in frame 100 goes in frame 700, when the difference reaches 600.
        if (entry->second.rebuildable && frame_ - entry->second.lastUsed >= kIdleFrames) {
            Release(entry->second);
            entry = meshes_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void GlMeshCache::Write(const Mesh& mesh, GlMesh& target) {
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Vector2>& uv = mesh.UV();
    const std::vector<int>& bones = mesh.BoneIndices();
    const std::vector<int>& triangles = mesh.Triangles();
    vertexScratch_.resize(vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        float* out = &vertexScratch_[i * kFloatsPerVertex];
        // Arrays shorter than the positions are padded, so every vertex still fills its nine
        // floats.
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3::Up();
        const Vector2 st = i < uv.size() ? uv[i] : Vector2(0.0f, 0.0f);
        const float bone = i < bones.size() ? static_cast<float>(bones[i]) : 0.0f;
        const float values[kFloatsPerVertex] = {
            vertices[i].x, vertices[i].y, vertices[i].z, normal.x, normal.y, normal.z, st.x, st.y, bone};
        std::copy(values, values + kFloatsPerVertex, out);
    }
    indexScratch_.assign(triangles.begin(), triangles.end());

    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout made below.
    glBindVertexArray(target.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
    const auto vertexBytes = static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float));
    // Same size: overwrite in place; else make the store anew.
    if (target.vertexCapacity == static_cast<int>(vertices.size())) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertexScratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertexScratch_.data(), GL_DYNAMIC_DRAW);
        target.vertexCapacity = static_cast<int>(vertices.size());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.indexBuffer);
    const auto indexBytes = static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t));
    if (target.indexCapacity == static_cast<int>(triangles.size())) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indexScratch_.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indexScratch_.data(), GL_DYNAMIC_DRAW);
        target.indexCapacity = static_cast<int>(triangles.size());
    }
    constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[] = {3, 3, 2, 1};
    // Counted in floats, the attributes start at 0, 3, 6 and 8.
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
    // Storing the version is what lets the next Get skip the write.
    target.version = mesh.Version();
    ++writes_;
}

} // namespace engine::gl

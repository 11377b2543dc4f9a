#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/render/RenderService.h"

namespace engine::gl {

/// A mesh's buffers on the device.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int vertexCapacity = 0;
    int indexCapacity = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    /// The mesh could be read when last written, so the buffers can be made again after a sweep.
    bool rebuildable = true;
};

/// Vertex buffers of meshes, made once per mesh and written again only when its change counter moved.
/// As the render service's uploader it also copies a mesh the moment it is uploaded, so a mesh marked
/// no longer readable still draws.
class GlMeshCache final : public MeshUploader {
public:
    GlMeshCache() = default;
    ~GlMeshCache() override;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The mesh's buffers, written first if the mesh changed since; null for a mesh with nothing to draw.
    const GlMesh* Get(const Mesh& mesh);
    /// Frees the buffers of readable meshes not drawn for a while (their meshes may be gone); those of
    /// meshes no longer readable stay, as they could not be made again.
    void Sweep();
    /// Counts a frame, for the sweep.
    void NextFrame() { ++frame_; }
    /// Meshes with buffers.
    int Count() const { return static_cast<int>(meshes_.size()); }
    /// Buffer writes so far (a settled scene makes none).
    std::uint64_t Writes() const { return writes_; }

    void Upload(const Mesh& mesh, bool markNoLongerReadable) override;

private:
    void Write(const Mesh& mesh, GlMesh& target);

    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    std::vector<float> vertexScratch_;
    std::vector<std::uint32_t> indexScratch_;
    std::uint64_t frame_ = 0;
    std::uint64_t writes_ = 0;
};

} // namespace engine::gl

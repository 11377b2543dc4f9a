#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/render/Mesh.h"

namespace game {

/// A packed mesh list that cannot be read: not gzip, too large, or a record that does not fit.
class MeshFragmentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The codec of packed mesh fragments: a gzip stream of back-to-back little-endian mesh records
/// (vertex, triangle index, texture coordinate and sub-mesh counts, then those blocks), no file header.
class CompressionController {
public:
    /// Bytes of a record's four counts.
    static constexpr int HeaderSize = 16;
    /// The largest payload accepted, so a small hostile stream cannot inflate without bound.
    static constexpr std::size_t kMaxPayloadBytes = std::size_t{256} * 1024 * 1024;

    /// The meshes of a packed list, in record order; throws MeshFragmentError, never a partial list.
    static std::vector<std::shared_ptr<engine::Mesh>> UnzipMesh(std::span<const std::uint8_t> bytes);
    /// The packed form of the meshes.
    static std::vector<std::uint8_t> ZipMesh(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes);
    /// The meshes of an unpacked payload; fewer than HeaderSize trailing bytes are ignored.
    static std::vector<std::shared_ptr<engine::Mesh>> Deserialize(std::span<const std::uint8_t> payload);
    /// The unpacked payload of the meshes.
    static std::vector<std::uint8_t>
    Serialize(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes);

    /// Reads a payload front to back; every read is checked against what is left.
    class Reader {
    public:
        explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
        /// Bytes not yet read.
        std::size_t Remaining() const { return bytes_.size() - offset_; }
        /// The next little-endian int32.
        std::int32_t ReadInt();
        /// The next little-endian float32.
        float ReadFloat();

    private:
        std::span<const std::uint8_t> bytes_;
        std::size_t offset_ = 0;
    };

    /// One record as a mesh.
    static std::shared_ptr<engine::Mesh> ReadMesh(Reader& reader);
    /// Appends one mesh's record.
    static void WriteMesh(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);

private:
    struct Header {
        int vertices = 0;
        int indices = 0;
        int uvs = 0;
        int subMeshes = 0;
    };

    static Header ReadMeshHeader(Reader& reader);
    static std::vector<engine::Vector3> ReadVertices(Reader& reader, int count);
    static std::vector<int> ReadTriangleIndicies(Reader& reader, int count, int vertexCount);
    static std::vector<engine::Vector2> ReadUVData(Reader& reader, int count);
    static std::vector<engine::SubMeshDescriptor> ReadSubMeshData(Reader& reader, int count, int indexCount);

    static void WriteMeshHeader(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);
    static void WriteVertices(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);
    static void WriteTriangleIndicies(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);
    static void WriteUVData(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);
    static void WriteSubMeshData(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh);
};

} // namespace game

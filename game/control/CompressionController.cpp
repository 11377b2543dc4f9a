/*
 * Converts meshes to and from one gzip stream of little-endian records. Packing runs Serialize,
 * which appends one record per mesh to a shared byte vector, and then compresses the result.
 * Unpacking inflates under a size cap and passes one Reader through the block readers, so its
 * offset is the only state they share. The counts at the head of a record are the only guide to
 * where its blocks end, so writers and readers must agree on block order and element sizes.
 */
#include "game/control/CompressionController.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "engine/assets/Gzip.h"

namespace game {
namespace {

// Encoded size of one element in each block; these must change together with the matching read and
// write loops. They are 64-bit so that the size sum in ReadMeshHeader cannot overflow: four counts
// of at most 2147483647 times 32 bytes in total stay below 2^36.
constexpr std::uint64_t kVertexBytes = 12;
constexpr std::uint64_t kIndexBytes = 4;
constexpr std::uint64_t kUVBytes = 8;
constexpr std::uint64_t kSubMeshBytes = 8;

// Emits the lowest byte first whatever the host's byte order: 258 becomes 02 01 00 00.
void AppendInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// Stores the exact bit pattern, not a converted number: 1.0f is 0x3F800000 and is written as 00 00
// 80 3F.
void AppendFloat(std::vector<std::uint8_t>& out, float value) {
    AppendInt(out, std::bit_cast<std::int32_t>(value));
}

} // namespace

std::int32_t CompressionController::Reader::ReadInt() {
    // Checking before the offset moves keeps offset_ within the span, which Remaining() relies on
    // for its unsigned subtraction.
    if (Remaining() < 4) {
        throw MeshFragmentError(fmt::format("packed meshes: the data ends at byte {}", bytes_.size()));
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // The byte is widened to unsigned first, because shifting a promoted int left by 24 could
        // reach the sign bit.
        bits |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += 4;
    return static_cast<std::int32_t>(bits);
}

float CompressionController::Reader::ReadFloat() {
    return std::bit_cast<float>(ReadInt());
}

std::vector<std::shared_ptr<engine::Mesh>>
CompressionController::UnzipMesh(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> payload;
    try {
        payload = engine::GzipDecompress(bytes, kMaxPayloadBytes);
    } catch (const engine::GzipError& e) {
        // Rewrapped so that callers handle a bad stream and a bad record through the same
        // exception type.
        throw MeshFragmentError(fmt::format("packed meshes: {}", e.what()));
    }
    return Deserialize(payload);
}

std::vector<std::uint8_t>
CompressionController::ZipMesh(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes) {
    return engine::GzipCompress(Serialize(meshes));
}

std::vector<std::shared_ptr<engine::Mesh>>
CompressionController::Deserialize(std::span<const std::uint8_t> payload) {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    Reader reader(payload);
    // Each pass consumes at least the 16 header bytes, so the loop ends. An empty payload gives an
    // empty list, and a throw from ReadMesh discards the meshes gathered so far.
    while (reader.Remaining() >= static_cast<std::size_t>(HeaderSize)) {
        meshes.push_back(ReadMesh(reader));
    }
    return meshes;
}

std::vector<std::uint8_t>
CompressionController::Serialize(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes) {
    std::vector<std::uint8_t> out;
    for (const std::shared_ptr<const engine::Mesh>& mesh : meshes) {
        // Each pointer must be non-null, as it is dereferenced here.
        WriteMesh(out, *mesh);
    }
    return out;
}

std::shared_ptr<engine::Mesh> CompressionController::ReadMesh(Reader& reader) {
    const Header header = ReadMeshHeader(reader);
    auto mesh = std::make_shared<engine::Mesh>();
    // The blocks carry no markers, so these reads must run in the order WriteMesh appends them.
    // Header counts also serve as limits: triangle indices are checked against the vertices,
    // sub-mesh ranges against the indices.
    mesh->SetVertices(ReadVertices(reader, header.vertices));
    mesh->SetTriangles(ReadTriangleIndicies(reader, header.indices, header.vertices));
    mesh->SetUV(ReadUVData(reader, header.uvs));
    mesh->SetSubMeshes(ReadSubMeshData(reader, header.subMeshes, header.indices));
    // Normals are not part of a record, so they are rebuilt from the geometry just set.
    mesh->RecalculateNormals();
    // Kept readable: collision hulls are baked from the vertices later.
    mesh->UploadMeshData(false);
    return mesh;
}

CompressionController::Header CompressionController::ReadMeshHeader(Reader& reader) {
    Header header;
    header.vertices = reader.ReadInt();
    header.indices = reader.ReadInt();
    header.uvs = reader.ReadInt();
    header.subMeshes = reader.ReadInt();
    // Must precede the unsigned casts below. With -1 vertices and 3 indices the sum would wrap to
    // -12 + 12 = 0 and pass the size check.
    if (header.vertices < 0 || header.indices < 0 || header.uvs < 0 || header.subMeshes < 0) {
        throw MeshFragmentError(fmt::format("packed meshes: negative count in a record ({}, {}, {}, {})",
                                            header.vertices, header.indices, header.uvs, header.subMeshes));
    }
    // Checked before anything is allocated, so a count cannot reserve more than the payload holds.
    const std::uint64_t body = kVertexBytes * static_cast<std::uint64_t>(header.vertices) +
                               kIndexBytes * static_cast<std::uint64_t>(header.indices) +
                               kUVBytes * static_cast<std::uint64_t>(header.uvs) +
                               kSubMeshBytes * static_cast<std::uint64_t>(header.subMeshes);
    // With 3 vertices, 3 indices, 3 texture coordinates and 1 sub-mesh the body is 36 + 12 + 24 +
    // 8 = 80 bytes. More bytes may remain, since other records can follow.
    if (body > reader.Remaining()) {
        throw MeshFragmentError(
            fmt::format("packed meshes: a record claims {} bytes but {} are left", body, reader.Remaining()));
    }
    return header;
}

std::vector<engine::Vector3> CompressionController::ReadVertices(Reader& reader, int count) {
    // The count comes from a checked header, so it is not negative and the payload is known to
    // hold this many elements.
    std::vector<engine::Vector3> vertices(static_cast<std::size_t>(count));
    for (engine::Vector3& v : vertices) {
        v.x = reader.ReadFloat();
        v.y = reader.ReadFloat();
        v.z = reader.ReadFloat();
    }
    return vertices;
}

std::vector<int> CompressionController::ReadTriangleIndicies(Reader& reader, int count, int vertexCount) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int& index : indices) {
        index = reader.ReadInt();
        // Valid indices run from 0 to vertexCount - 1, so a record without vertices can only have
        // an empty index block.
        if (index < 0 || index >= vertexCount) {
            throw MeshFragmentError(fmt::format(
                "packed meshes: triangle index {} is outside the record's {} vertices", index, vertexCount));
        }
    }
    return indices;
}

// The count is the record's own and is not compared with the vertex count; zero gives an empty
// vector.
std::vector<engine::Vector2> CompressionController::ReadUVData(Reader& reader, int count) {
    std::vector<engine::Vector2> uvs(static_cast<std::size_t>(count));
    for (engine::Vector2& uv : uvs) {
        uv.x = reader.ReadFloat();
        uv.y = reader.ReadFloat();
    }
    return uvs;
}

std::vector<engine::SubMeshDescriptor> CompressionController::ReadSubMeshData(Reader& reader, int count,
                                                                              int indexCount) {
    std::vector<engine::SubMeshDescriptor> subMeshes(static_cast<std::size_t>(count));
    for (engine::SubMeshDescriptor& sub : subMeshes) {
        sub.indexStart = reader.ReadInt();
        sub.indexCount = reader.ReadInt();
        // The sum is taken in 64 bits because two large int32 values could overflow. With 6
        // indices, 3+3 is accepted and 4+3 is refused; an empty range at 6+0 also passes.
        if (sub.indexStart < 0 || sub.indexCount < 0 ||
            static_cast<std::int64_t>(sub.indexStart) + sub.indexCount > indexCount) {
            throw MeshFragmentError(
                fmt::format("packed meshes: sub-mesh {}+{} is outside the record's {} indices",
                            sub.indexStart, sub.indexCount, indexCount));
        }
    }
    return subMeshes;
}

void CompressionController::WriteMesh(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh) {
    WriteMeshHeader(writer, mesh);
    WriteVertices(writer, mesh);
    WriteTriangleIndicies(writer, mesh);
    WriteUVData(writer, mesh);
    WriteSubMeshData(writer, mesh);
}

void CompressionController::WriteMeshHeader(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh) {
    // The order matches ReadMeshHeader. Each count must equal the number of elements its block
    // writer emits, or the reader would take the following bytes for the wrong block.
    AppendInt(writer, mesh.VertexCount());
    AppendInt(writer, static_cast<std::int32_t>(mesh.Triangles().size()));
    AppendInt(writer, static_cast<std::int32_t>(mesh.UV().size()));
    AppendInt(writer, mesh.SubMeshCount());
}

void CompressionController::WriteVertices(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh) {
    for (const engine::Vector3& v : mesh.Vertices()) {
        AppendFloat(writer, v.x);
        AppendFloat(writer, v.y);
        AppendFloat(writer, v.z);
    }
}

void CompressionController::WriteTriangleIndicies(std::vector<std::uint8_t>& writer,
                                                  const engine::Mesh& mesh) {
    for (const int index : mesh.Triangles()) {
        AppendInt(writer, index);
    }
}

void CompressionController::WriteUVData(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh) {
    for (const engine::Vector2& uv : mesh.UV()) {
        AppendFloat(writer, uv.x);
        AppendFloat(writer, uv.y);
    }
}

void CompressionController::WriteSubMeshData(std::vector<std::uint8_t>& writer, const engine::Mesh& mesh) {
    // Two ints per sub-mesh make up the 8 bytes counted by kSubMeshBytes.
    for (const engine::SubMeshDescriptor& sub : mesh.SubMeshes()) {
        AppendInt(writer, sub.indexStart);
        AppendInt(writer, sub.indexCount);
    }
}

} // namespace game

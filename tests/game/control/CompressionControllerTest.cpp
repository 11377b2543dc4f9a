/*
 * Checks the packing of mesh lists into a gzip stream and back. Serialize and Deserialize are
 * tested on the raw record layout, ZipMesh and UnzipMesh on the same records inside gzip.
 * Hand-built byte records supply damaged counts, indices and ranges, and both reading paths must
 * answer them with a MeshFragmentError instead of a list. The last test covers the size limit on
 * decompression.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets/Gzip.h"
#include "engine/render/Mesh.h"
#include "game/control/CompressionController.h"

namespace {

using game::CompressionController;
using game::MeshFragmentError;
using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, so 5 becomes 05 00 00 00 and -1 becomes four ff bytes. The value
// is made unsigned before shifting, so no sign bits are involved.
void PutInt(Bytes& out, std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
}

// Five vertices, two sub-meshes of 6 and 3 indices, five texture coordinates.
std::shared_ptr<engine::Mesh> TwoPartMesh() {
    // A unit square with a triangle on top, all in the plane z = 0 and wound so that the normals
    // point along +z; the round-trip test relies on that direction. The sub-mesh pairs are start
    // and count: indices 0 to 5, then 6 to 8.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 2, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 1}});
    mesh->SetSubMeshes({{0, 6}, {6, 3}});
    return mesh;
}

TEST(CompressionControllerTest, AnEmptyListPacksToAnEmptyPayloadAndBack) {
    const Bytes packed = CompressionController::ZipMesh({});
    // Asserted rather than expected, because the next checks index the first two bytes.
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f); // gzip magic
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_TRUE(engine::GzipDecompress(packed, 1024).empty());
    EXPECT_TRUE(CompressionController::UnzipMesh(packed).empty());
}

TEST(CompressionControllerTest, ARecordHasTheDeclaredLayoutAndRoundTrips) {
    const Bytes payload = CompressionController::Serialize({TwoPartMesh()});
    // Four header ints take 16 bytes, 5 vertices of 12 bytes take 60, 9 indices of 4 take 36, 5
    // texture coordinates of 8 take 40 and 2 sub-meshes of 8 take 16: 168 in total.
    ASSERT_EQ(payload.size(), 16u + 60u + 36u + 40u + 16u);
    Bytes header;
    // The header order is vertices, indices, texture coordinates, sub-meshes.
    for (const int count : {5, 9, 5, 2}) {
        PutInt(header, count);
    }
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 16), header);

    const auto meshes = CompressionController::UnzipMesh(CompressionController::ZipMesh({TwoPartMesh()}));
    ASSERT_EQ(meshes.size(), 1u);
    const engine::Mesh& mesh = *meshes[0];
    const auto original = TwoPartMesh();
    EXPECT_EQ(mesh.Vertices(), original->Vertices());
    EXPECT_EQ(mesh.Triangles(), original->Triangles());
    EXPECT_EQ(mesh.UV(), original->UV());
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.SubMeshes()[1].indexStart, 6);
    EXPECT_EQ(mesh.SubMeshes()[1].indexCount, 3);
    ASSERT_EQ(mesh.Normals().size(), 5u); // recomputed on reading
    EXPECT_FLOAT_EQ(mesh.Normals()[0].z, 1.0f);
    EXPECT_TRUE(mesh.IsReadable());
}

TEST(CompressionControllerTest, SpareTrailingBytesAndAnOddTextureCountAreKept) {
    auto odd = TwoPartMesh();
    // Two coordinates for five vertices: the count is stored separately and need not match the
    // vertex count.
    odd->SetUV({{0.25f, 0.75f}, {1, 0}});
    Bytes payload = CompressionController::Serialize({TwoPartMesh(), odd});
    // Ten bytes are too few for another 16-byte header, so reading ends after the second record
    // instead of failing.
    payload.insert(payload.end(), 10, 0xee);
    const auto meshes = CompressionController::Deserialize(payload);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[1]->UV(), odd->UV());
    EXPECT_EQ(meshes[1]->VertexCount(), 5);
}

// A single record with the given counts followed by `bodyInts` zero ints (as floats, 0.0).
Bytes Record(std::int32_t v, std::int32_t t, std::int32_t u, std::int32_t s, std::vector<std::int32_t> body) {
    // The counts are written as given and not compared with the body, which lets a case declare
    // more than it holds.
    Bytes out;
    for (const std::int32_t count : {v, t, u, s}) {
        PutInt(out, count);
    }
    for (const std::int32_t value : body) {
        PutInt(out, value);
    }
    return out;
}

TEST(CompressionControllerTest, DamagedPayloadsAreRefusedWithoutAPartialList) {
    const Bytes good = CompressionController::Serialize({TwoPartMesh()});
    // Drops the last int, the index count of the second sub-mesh, so the header promises 4 bytes
    // more than remain.
    Bytes cutShort(good.begin(), good.end() - 4);
    Bytes goodThenBad = good;
    const Bytes negative = Record(-1, 0, 0, 0, {});
    // The first record is valid, so this case shows that one bad record refuses the whole payload.
    goodThenBad.insert(goodThenBad.end(), negative.begin(), negative.end());
    const std::vector<std::int32_t> triangle = {0, 0, 0, 0, 0, 0, 0, 0, 0}; // three vertices at the origin
    // Builds a record of three vertices with the given indices. The subs list holds start and
    // count pairs, so its length must be even; {1, 3} over three indices would end at 4 and is
    // refused.
    auto withIndices = [&](std::vector<std::int32_t> indices, std::vector<std::int32_t> subs) {
        std::vector<std::int32_t> body = triangle;
        body.insert(body.end(), indices.begin(), indices.end());
        body.insert(body.end(), subs.begin(), subs.end());
        return Record(3, static_cast<std::int32_t>(indices.size()), 0,
                      static_cast<std::int32_t>(subs.size() / 2), body);
    };
    // Two vertices need 24 bytes, but the short vertex block holds 12. In the last case 2 +
    // 0x7fffffff does not fit in a signed 32-bit int, so the range check must hold without
    // wrapping.
    const struct {
        const char* name;
        Bytes payload;
    } cases[] = {
        {"record cut short", cutShort},
        {"good record then a negative count", goodThenBad},
        {"negative index count", Record(0, -3, 0, 0, {})},
        {"negative sub-mesh count", Record(0, 0, 0, -1, {})},
        {"counts far past the payload", Record(0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff, {})},
        {"vertex block past the end", Record(2, 0, 0, 0, {0, 0, 0})},
        {"index past the vertices", withIndices({0, 1, 3}, {0, 3})},
        {"negative index", withIndices({0, -1, 2}, {0, 3})},
        {"sub-mesh range past the indices", withIndices({0, 1, 2}, {1, 3})},
        {"sub-mesh negative start", withIndices({0, 1, 2}, {-1, 1})},
        {"sub-mesh range that overflows", withIndices({0, 1, 2}, {2, 0x7fffffff})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CompressionController::Deserialize(c.payload), MeshFragmentError);
        // The gzip wrapper is intact here, so the refusal has to come from the record checks and
        // keep the same error type.
        EXPECT_THROW(CompressionController::UnzipMesh(engine::GzipCompress(c.payload)), MeshFragmentError);
    }
}

TEST(CompressionControllerTest, StreamsThatAreNotSoundGzipAreRefused) {
    const Bytes packed = CompressionController::ZipMesh({TwoPartMesh()});
    Bytes flipped = packed;
    // Inverts one byte in the middle and leaves the length unchanged, so size alone cannot reveal
    // the damage.
    flipped[flipped.size() / 2] ^= 0xff;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not gzip", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"cut short", Bytes(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2))},
        {"corrupted", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Callers of UnzipMesh see MeshFragmentError for a broken stream too, not the GzipError
        // that GzipDecompress throws.
        EXPECT_THROW(CompressionController::UnzipMesh(c.bytes), MeshFragmentError);
    }
}

TEST(CompressionControllerTest, APayloadPastTheBoundIsRefused) {
    const Bytes zeros(4096, 0);
    const Bytes packed = engine::GzipCompress(zeros);
    // The 4096 bytes come back under a limit of 4097 and are refused under 4095.
    EXPECT_EQ(engine::GzipDecompress(packed, zeros.size() + 1), zeros);
    EXPECT_THROW(engine::GzipDecompress(packed, zeros.size() - 1), engine::GzipError);
    EXPECT_EQ(CompressionController::kMaxPayloadBytes, 256u * 1024 * 1024);
}

} // namespace

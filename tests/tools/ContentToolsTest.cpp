/*
 * Compares committed assets with what the content tools make of their sources now, and checks that
 * the tools refuse bad input. The structure and navigation mesh tests rebuild each asset in memory
 * and compare it whole, so a source changed without regenerating its asset fails. The packer tests
 * need no files: their meshes are written in the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LogCapture.h"
#include "tools/fragments/FragmentPacker.h"
#include "tools/navmesh/NavMeshBaker.h"
#include "tools/structures/StructureGenerator.h"

namespace {

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string, so
// it shows up later as a mismatch or a parse error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The paths are relative, so the test must run from the folder that holds both tools/ and assets/.
TEST(StructureGeneratorTest, TheCommittedStructuresAreWhatTheirDescriptionsGive) {
    for (const std::string name : {"House", "Tower", "WideBlock", "Warehouse"}) {
        SCOPED_TRACE(name);
        const engine::Json description =
            engine::Json::parse(ReadText("tools/structures/descriptions/" + name + ".json"));
        const tools::GeneratedStructure made =
            tools::GenerateStructure(tools::ReadDescription(description, name));
        EXPECT_EQ(made.templateJson, ReadText("assets/" + made.templatePath));
        EXPECT_EQ(made.containerJson, ReadText("assets/" + made.containerPath));
        const std::string bytes = ReadText("assets/" + made.fragmentsPath);
        // Each char is converted to an unsigned byte, so a byte read as -1 compares as 255.
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), made.fragments);
        // Every chunk has its own mesh, and each cube holds two to four.
        EXPECT_EQ(static_cast<int>(tools::DescribePacked(made.fragments).size()), made.chunks);
        EXPECT_GE(made.chunks, 2 * made.cubes);
        EXPECT_LE(made.chunks, 4 * made.cubes);
    }
}

TEST(NavMeshBakerTest, TheCommittedNavigationMeshesAreWhatTheirScenesGive) {
    // RUBBLE_ASSETS must be set, because the path is built straight from what getenv returns.
    const std::filesystem::path assets = std::getenv("RUBBLE_ASSETS");
    const std::vector<std::string> scenes = tools::BakedScenes(assets);
    // Without a minimum, an empty list would let the loop pass with nothing compared.
    EXPECT_GE(scenes.size(), 4u) << "every world's two days";
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> baked = tools::BakeSceneNavMesh(assets, name);
        // A missing committed file reads as empty and would equal an empty bake, so that case is
        // ruled out first.
        ASSERT_FALSE(baked.empty());
        const std::string committed = ReadText((assets / "navmesh" / (name + ".navmesh")).string());
        EXPECT_EQ(baked, std::vector<unsigned char>(committed.begin(), committed.end()))
            << "run navmesh_baker on the assets";
    }
}

TEST(StructureGeneratorTest, BadDescriptionsAreRefused) {
    // The cases in order: no name, a zero side, no floors, a negative cube size, and text in place
    // of a number.
    const char* cases[] = {
        R"({"footprint": [2, 2]})",
        R"({"name": "A", "footprint": [0, 2]})",
        R"({"name": "A", "footprint": [2, 2], "floors": 0})",
        R"({"name": "A", "footprint": [2, 2], "cubeSize": -1})",
        R"({"name": "A", "footprint": ["x", 2]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(tools::ReadDescription(engine::Json::parse(text), "d.json"), tools::PackError);
    }
}

TEST(FragmentPackerTest, PacksAMeshListAndDescribesItsRecords) {
    const engine::Json list = engine::Json::parse(R"({"meshes": [
        {"vertices": [[0,0,0],[1,0,0],[0,1,0],[1,1,0]], "triangles": [0,1,2,2,1,3],
         "uv": [[0,0],[1,0]], "subMeshes": [[0,3],[3,3]]},
        {"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]}]})");
    const auto packed = tools::PackMeshes(tools::ReadMeshList(list, "list.json"));
    // The second mesh gives neither uv nor subMeshes, and is expected to be described with 0 uv
    // but 1 sub-mesh.
    EXPECT_EQ(tools::DescribePacked(packed),
              (std::vector<std::string>{"0: vertices 4, indices 6, uv 2, sub-meshes 2",
                                        "1: vertices 3, indices 3, uv 0, sub-meshes 1"}));
}

TEST(FragmentPackerTest, BrokenListsAndFilesAreRefusedWithTheirReason) {
    testing_support::LogCapture log;
    try {
        tools::ReadMeshList(
            engine::Json::parse(R"({"meshes": [{"vertices": [[0,0,0]], "triangles": [0,0,5]}]})"),
            "list.json");
        FAIL() << "a mesh with an index past its vertices was packed";
    } catch (const tools::PackError& e) {
        // The mesh has only vertex 0, so index 5 is out of range. The exception is caught by hand
        // because its message must name that index.
        EXPECT_NE(std::string(e.what()).find("triangle index 5"), std::string::npos) << e.what();
    }
    EXPECT_THROW(tools::ReadMeshList(engine::Json::parse(R"([1, 2])"), "list.json"), tools::PackError);
    // A gzip stream starts with the bytes 1F 8B, so these four cannot be one.
    const std::vector<std::uint8_t> notGzip = {1, 2, 3, 4};
    EXPECT_THROW(tools::DescribePacked(notGzip), tools::PackError);
}

} // namespace

/*
 * Builds a breakable block structure from a short description: a scene template, a packed file of
 * chunk meshes and the container asset that links the two. ReadDescription checks the input, and
 * GenerateStructure then walks a grid of cubes, cuts each into chunks with one seeded random
 * source, and gathers the JSON objects and meshes side by side. Local ids tie controller, cubes
 * and chunks together, while a running index ties each chunk to its mesh, so ids, indices and
 * random draws all depend on the order of that walk.
 */
#include "tools/structures/StructureGenerator.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/math/SeededRandom.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tools/fragments/FragmentPacker.h"

namespace tools {
namespace {

using engine::Json;
using engine::Vector3;

// Layers of the physics settings: standing chunks and the hit cubes.
constexpr int kChunkLayer = 9;
constexpr int kCubeLayer = 11;
// Cuts stay away from the faces so no chunk is a sliver.
constexpr float kCutMin = 0.3f;
constexpr float kCutMax = 0.7f;
// Chance that each half of a cube is cut once more (2 to 4 chunks a cube).
constexpr double kSecondCutChance = 0.5;
// Positions are written to a tenth of a millimetre, so the files stay short and stable.
constexpr double kWriteScale = 10000.0;
// Upper limit for each footprint side and the floors; structureLevel borrows it as well.
constexpr int kLargestGrid = 64;

// Local ids of the template's fixed objects.
constexpr int kRootId = 1;
constexpr int kControllerId = 2;
constexpr int kLodParentId = 3;
constexpr int kChunkParentId = 4;
constexpr int kColliderParentId = 5;
constexpr int kLodId = 6;
// Cubes and chunks share one counter from here up, which keeps them clear of the fixed ids above.
constexpr int kFirstFreeId = 10;

// Axis-aligned, in fractions of one cube from 0 to 1; GenerateStructure scales it by the cube
// size.
struct Box {
    Vector3 min;
    Vector3 max;
};

// Works in double so that float noise disappears: 0.1f widens to about 0.1000000015, scales to
// about 1000.00001, rounds to 1000 and is written as 0.1.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * kWriteScale) / kWriteScale;
}

Json Vec(Vector3 v) {
    return Json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

// Points at an object or component of the same template by its local id.
Json Ref(int id) {
    return Json{{"ref", id}};
}

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

void SetAxis(Vector3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// Splits at the fraction t of the box's length on one axis. Both halves share the cutting plane,
// so they fill the box without gap or overlap: 0 to 1 cut at 0.4 gives 0 to 0.4 and 0.4 to 1.
std::pair<Box, Box> Cut(const Box& box, int axis, float t) {
    const float at = Axis(box.min, axis) + (Axis(box.max, axis) - Axis(box.min, axis)) * t;
    Box low = box;
    Box high = box;
    SetAxis(low.max, axis, at);
    SetAxis(high.min, axis, at);
    return {low, high};
}

/// A unit cube cut into two to four boxes.
std::vector<Box> CutCube(engine::SeededRandom& random) {
    // Each draw moves the shared random source on, so adding, dropping or reordering one changes
    // this cube and the ones after it for the same seed.
    const int axis = random.Next(3);
    const auto [low, high] = Cut({Vector3::Zero(), Vector3::One()}, axis, random.Range(kCutMin, kCutMax));
    std::vector<Box> pieces;
    for (const Box& half : {low, high}) {
        // Each half decides for itself: no further cut leaves two pieces, one leaves three, two
        // leave four.
        if (random.NextDouble() < kSecondCutChance) {
            // Picks one of the two other axes: after a first cut on 2 the result is 0 or 1. No
            // piece is cut twice along one axis, so its shortest side stays near kCutMin of the
            // cube or above.
            const int second = (axis + 1 + random.Next(2)) % 3;
            const auto [a, b] = Cut(half, second, random.Range(kCutMin, kCutMax));
            pieces.push_back(a);
            pieces.push_back(b);
        } else {
            pieces.push_back(half);
        }
    }
    return pieces;
}

/// A box mesh of the given size about its centre.
std::shared_ptr<const engine::Mesh> BoxMesh(Vector3 size, int index) {
    // Stretches the unit cube along its own axes. The faces keep their directions, so the vertices
    // are the only geometry to rewrite.
    std::shared_ptr<engine::Mesh> mesh = engine::CreatePrimitiveMesh("Cube");
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& v : vertices) {
        v = {v.x * size.x, v.y * size.y, v.z * size.z};
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetName(fmt::format("Fragment{}", index));
    return mesh;
}

// Both limits are inclusive, and a missing key takes the fallback. A value of the wrong type
// throws a JSON exception, which ReadDescription turns into a PackError.
int IntField(const Json& json, const char* key, int fallback, int min, int max, const std::string& label) {
    const int value = json.value(key, fallback);
    if (value < min || value > max) {
        throw PackError(fmt::format("{}: {} must be {} to {}, got {}", label, key, min, max, value));
    }
    return value;
}

} // namespace

StructureDescription ReadDescription(const Json& json, const std::string& label) {
    // Checks the required fields first, so the reads below can index them directly; the other
    // fields have defaults.
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() ||
        !json.contains("footprint") || !json["footprint"].is_array() || json["footprint"].size() != 2) {
        throw PackError(label + ": needs \"name\" and \"footprint\": [width, depth]");
    }
    try {
        StructureDescription d;
        d.name = json["name"].get<std::string>();
        d.width = json["footprint"][0].get<int>();
        d.depth = json["footprint"][1].get<int>();
        d.floors = IntField(json, "floors", 1, 1, kLargestGrid, label);
        d.cubeSize = json.value("cubeSize", 2.0f);
        d.material = json.value("material", std::string());
        d.value = json.value("value", 0.0f);
        d.seed = json.value("seed", 1);
        d.isBuilding = json.value("isBuilding", true);
        d.structureLevel = IntField(json, "structureLevel", 0, 0, kLargestGrid, label);
        d.picture = json.value("picture", std::string());
        if (d.width < 1 || d.depth < 1 || d.width > kLargestGrid || d.depth > kLargestGrid) {
            throw PackError(
                fmt::format("{}: the footprint must be 1 to {} cubes a side", label, kLargestGrid));
        }
        // Written as negated comparisons so that a NaN, which compares false with everything, is
        // refused too.
        if (!(d.cubeSize > 0.0f) || !(d.value >= 0.0f)) {
            throw PackError(label + ": cubeSize must be above 0 and value not negative");
        }
        // The PackErrors thrown above pass the handler below untouched, as it takes JSON
        // exceptions alone.
        return d;
    } catch (const Json::exception& e) {
        throw PackError(label + ": " + e.what());
    }
}

GeneratedStructure GenerateStructure(const StructureDescription& d) {
    // The sole source of chance here, seeded from the description, so the cuts can be repeated.
    engine::SeededRandom random(d.seed);
    GeneratedStructure out;
    out.templatePath = "templates/Structure_" + d.name + ".json";
    out.containerPath = "data/Fragments_" + d.name + ".json";
    out.fragmentsPath = "data/Fragments_" + d.name + ".bin";
    // Chunks name the container as an asset, without the .json extension of the file it is written
    // to.
    const std::string containerAsset = "data/Fragments_" + d.name;
    const Json material = d.material.empty() ? Json::array() : Json::array({Json{{"asset", d.material}}});

    const float s = d.cubeSize;
    // Centres the footprint on x and z and puts the base at y 0. Three cubes of size 2 start at x
    // = -3 and end at 3.
    const Vector3 origin(-d.width * s * 0.5f, 0.0f, -d.depth * s * 0.5f);
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    Json cubes = Json::array();
    Json chunks = Json::array();
    Json cubeRefs = Json::array();
    Json chunkRefs = Json::array();
    int nextId = kFirstFreeId;
    for (int y = 0; y < d.floors; ++y) {
        for (int z = 0; z < d.depth; ++z) {
            for (int x = 0; x < d.width; ++x) {
                const Vector3 corner = origin + Vector3(x * s, y * s, z * s);
                // The cube takes its id before its chunks do: a first cube with two chunks uses
                // 10, 11 and 12, and the next cube gets 13.
                const int cubeId = nextId++;
                Json held = Json::array();
                for (const Box& piece : CutCube(random)) {
                    // Taken before the mesh is added, so it equals the mesh's place in the list.
                    // Exactly one mesh must be added per chunk, in this order, or MeshIndex would
                    // name another chunk's shape.
                    const int index = static_cast<int>(meshes.size());
                    const Vector3 size = (piece.max - piece.min) * s;
                    // With s = 2 and the corner at x = -3, a piece from 0 to 0.4 is 0.8 wide and
                    // centred at -3 + 0.4 = -2.6.
                    const Vector3 centre = corner + (piece.min + piece.max) * (0.5f * s);
                    meshes.push_back(BoxMesh(size, index));
                    const int chunkId = nextId++;
                    // The same chunk is listed twice: here for the cube that covers it, and below
                    // for the controller, which lists the chunks of the whole structure.
                    held.push_back(Ref(chunkId));
                    chunkRefs.push_back(Ref(chunkId));
                    // MeshFilter and MeshCollider are written without a mesh; CompressableMeshItem
                    // carries the container and index that identify it. The body is kinematic, so
                    // gravity does not pull down a standing chunk.
                    chunks.push_back(Json{
                        {"name", fmt::format("Chunk{}", index)},
                        {"id", chunkId},
                        {"layer", kChunkLayer},
                        {"position", Vec(centre)},
                        {"components",
                         Json::array({
                             Json{{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}}}},
                             Json{{"type", "MeshCollider"}},
                             Json{{"type", "MeshFilter"}},
                             Json{{"type", "MeshRenderer"}, {"fields", {{"sharedMaterials", material}}}},
                             Json{{"type", "FallingBuildingPiece"},
                                  {"fields", {{"Rigidbody", Ref(chunkId)}, {"Collider", Ref(chunkId)}}}},
                             Json{{"type", "CompressableMeshItem"},
                                  {"fields",
                                   {{"MeshIndex", index}, {"MeshFragment", {{"asset", containerAsset}}}}}},
                         })}});
                }
                cubeRefs.push_back(Ref(cubeId));
                // The hit cube covers the full uncut cell, so its position is the cell's middle
                // and its scale the cube size.
                cubes.push_back(
                    Json{{"name", fmt::format("Cube{}_{}_{}", x, y, z)},
                         {"id", cubeId},
                         {"layer", kCubeLayer},
                         {"position", Vec(corner + Vector3(0.5f * s, 0.5f * s, 0.5f * s))},
                         {"scale", Vec(Vector3(s, s, s))},
                         {"components", Json::array({Json{{"type", "BoxCollider"}},
                                                     Json{{"type", "StructureColliderCube"},
                                                          {"fields",
                                                           {{"ParentStructre", Ref(kControllerId)},
                                                            {"allBuildingPieces", held},
                                                            {"col", Ref(cubeId)}}}},
                                                     // Numbered by the level's item save.
                                                     Json{{"type", "SaveableWorldGameplayItem"}}})}});
            }
        }
    }
    // Must be set before the controller is built, which writes the chunk count as
    // numFallingPieces.
    out.cubes = static_cast<int>(cubeRefs.size());
    out.chunks = static_cast<int>(chunkRefs.size());
    // Full size of the block: a 3 by 2 footprint with 4 floors of size 2 cubes gives 6, 8 and 4,
    // hence a netVolume of 192. The chunks fill their cubes, so cutting does not change it.
    const Vector3 extent(d.width * s, d.floors * s, d.depth * s);
    Json controller{{"type", "DestructableStructureController"},
                    {"id", kControllerId},
                    {"fields",
                     {{"StructureLevel", d.structureLevel},
                      {"IsBuilding", d.isBuilding},
                      {"OverrideValue", true},
                      {"thisOverrideValueType", "Amount"},
                      {"overrideValue", Rounded(d.value)},
                      {"netVolume", Rounded(extent.x * extent.y * extent.z)},
                      {"numFallingPieces", out.chunks},
                      {"lodParentObject", Ref(kLodParentId)},
                      {"allLODRenderers", Json::array({Ref(kLodId)})},
                      {"buildingChunkParent", Ref(kChunkParentId)},
                      {"buildingColliderParent", Ref(kColliderParentId)},
                      {"allColliderCubes", cubeRefs},
                      {"fallingPieces", chunkRefs}}}};
    // Without a picture the field is left out altogether, rather than written as a reference to an
    // empty asset name.
    if (!d.picture.empty()) {
        controller["fields"]["DisplaySprite"] = Json{{"asset", d.picture}};
    }
    // A single cube stretched over the whole block stands in for the chunks. It is raised by half
    // the height so its base rests at y 0, as theirs does.
    const Json lod{
        {"name", "LOD Parent"},
        {"id", kLodParentId},
        {"children",
         Json::array({Json{
             {"name", "LOD"},
             {"id", kLodId},
             {"position", Vec(Vector3(0, extent.y * 0.5f, 0))},
             {"scale", Vec(extent)},
             {"components",
              Json::array(
                  {Json{{"type", "MeshFilter"}, {"fields", {{"sharedMesh", {{"asset", "builtin/Cube"}}}}}},
                   Json{{"type", "MeshRenderer"}, {"fields", {{"sharedMaterials", material}}}}})}}})}};
    // Chunks and hit cubes sit under separate parents. The cubes carry a scale, which would
    // enlarge the already sized chunks again if they were their children.
    const Json root{
        {"name", d.name},
        {"id", kRootId},
        {"components", Json::array({controller})},
        {"children",
         Json::array({lod,
                      Json{{"name", "Building Chunk Parent"}, {"id", kChunkParentId}, {"children", chunks}},
                      Json{{"name", "Collider Parent"}, {"id", kColliderParentId}, {"children", cubes}}})}};
    out.templateJson = root.dump(1) + "\n";
    // The list is packed as gathered, since the MeshIndex values already written count on that
    // order.
    out.fragments = PackMeshes(meshes);
    // Names the packed file by path; together with the chunks' asset reference this completes the
    // way from template to mesh bytes.
    const Json container{
        {"type", "ScriptableMeshFragmentContainer"},
        {"comment",
         fmt::format("Chunk meshes of Structure_{}, written by tools/structures from its description.",
                     d.name)},
        {"fields", {{"AllBytes", {{"file", out.fragmentsPath}}}}}};
    out.containerJson = container.dump(2) + "\n";
    return out;
}

} // namespace tools

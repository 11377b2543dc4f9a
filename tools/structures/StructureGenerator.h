#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/ReadContext.h"

namespace tools {

/// What a structure is made of: a grid of hit cubes, each broken into a few box chunks.
struct StructureDescription {
    std::string name;       ///< names the files: templates/Structure_NAME, data/Fragments_NAME
    int width = 1;          ///< cubes along x
    int depth = 1;          ///< cubes along z
    int floors = 1;         ///< cubes along y
    float cubeSize = 2.0f;  ///< edge of one cube, in metres
    std::string material;   ///< material asset of the chunks and the low-detail block
    float value = 0.0f;     ///< money the structure pays out, shared among its chunks
    int seed = 1;           ///< drives the chunk cuts
    bool isBuilding = true; ///< a building (weights its cubes, plays the building effects)
    int structureLevel = 0; ///< power level the player needs
    std::string picture;    ///< sprite asset of the unlock announcement; none announces nothing
};

/// The files of one generated structure, paths relative to the assets folder.
struct GeneratedStructure {
    std::string templatePath;
    std::string templateJson;
    std::string containerPath;
    std::string containerJson;
    std::string fragmentsPath;
    std::vector<std::uint8_t> fragments;
    int cubes = 0;
    int chunks = 0;
};

/// Reads a description file's JSON; throws PackError for a missing or out-of-range entry.
StructureDescription ReadDescription(const engine::Json& json, const std::string& label);

/// The structure's template, fragment container and packed chunk meshes. The same description always
/// gives the same bytes.
GeneratedStructure GenerateStructure(const StructureDescription& description);

} // namespace tools

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/serialization/ReadContext.h"

namespace tools {

/// A mesh list or packed file the packer cannot use.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The meshes of a list file {"meshes": [mesh, ...]}, each in the form of a mesh asset file; throws
/// PackError naming the first broken mesh.
std::vector<std::shared_ptr<const engine::Mesh>> ReadMeshList(const engine::Json& list,
                                                              const std::string& label);

/// The packed form of the meshes, as the fragment containers hold it.
std::vector<std::uint8_t> PackMeshes(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes);

/// One line per record of a packed file: its index and its vertex, triangle index, texture coordinate
/// and sub-mesh counts; throws PackError for a file that does not unpack.
std::vector<std::string> DescribePacked(std::span<const std::uint8_t> packed);

} // namespace tools

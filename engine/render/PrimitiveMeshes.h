#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

/// A built-in mesh by name, or null for an unknown name: "Cube" (1 unit a side), "Sphere" (1 across),
/// "Capsule" (2 tall and 1 across, along y), "Plane" (10 by 10 in x-z, facing up), "Quad" (1 by 1 in
/// x-y, facing -z). Each is centred on its origin, with normals and texture coordinates.
std::shared_ptr<Mesh> CreatePrimitiveMesh(std::string_view name);

} // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/physics/ConvexHull.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The shared hull baked from the mesh at an asset path (as LoadMesh finds it, built-in primitives
/// included); null (logged) when the mesh cannot be loaded or has no vertices.
std::shared_ptr<const ConvexHull> LoadConvexHull(const std::string& path);

/// A mesh collider's mesh is {"asset": "meshes/Rock"} or null; it is baked into a hull once per path.
bool ReadValue(const Json& value, std::shared_ptr<const ConvexHull>& out, ReadContext& context);

} // namespace engine

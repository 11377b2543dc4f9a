#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace testing_support {

/// A cube of the given edge length centred on the origin, each face with its own four vertices.
std::shared_ptr<engine::Mesh> CubeMesh(float size = 1.0f);
/// A square in the x-z plane facing up, centred on the origin.
std::shared_ptr<engine::Mesh> GroundMesh(float size);

} // namespace testing_support

#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The shared mesh at an asset path: "builtin/Cube", "builtin/Sphere", "builtin/Capsule", "builtin/Plane"
/// and "builtin/Quad" are the built-in primitives, any other path reads PATH.json (vertices, triangles
/// and optionally normals, texture coordinates and sub-meshes). Null (logged) when missing or broken.
std::shared_ptr<Mesh> LoadMesh(const std::string& path);

/// A mesh from the JSON of a mesh file; null (logged through the context) when it is broken.
std::shared_ptr<Mesh> ReadMeshJson(const Json& json, const std::string& name, ReadContext& context);
/// A mesh field is {"asset": "meshes/Ramp"} or {"asset": "builtin/Cube"} or null.
bool ReadValue(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context);

} // namespace engine

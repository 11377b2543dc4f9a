/*
 * Turns a mesh asset path into a shared convex hull. Both the JSON reader and direct callers go
 * through LoadConvexHull, which asks one function-local cache built around Bake, the step that
 * loads the mesh and hulls its vertices.
 */
#include "engine/types/ConvexHullAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/render/MeshAsset.h"

namespace engine {

namespace {

std::shared_ptr<const ConvexHull> Bake(const std::string& path) {
    std::shared_ptr<Mesh> mesh = LoadMesh(path);
    return mesh != nullptr ? ConvexHull::Bake(mesh->Vertices()) : nullptr;
}

AssetCache<const ConvexHull>& Cache() {
    static AssetCache<const ConvexHull> cache(&Bake);
    return cache;
}

} // namespace

std::shared_ptr<const ConvexHull> LoadConvexHull(const std::string& path) {
    return Cache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const ConvexHull>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadConvexHull);
}

} // namespace engine

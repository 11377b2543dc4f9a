/*
 * Turns a material's JSON file into a Material and hands it out through one cache for the process.
 * LoadMaterial and the ReadValue overload for material fields both go through MaterialCache, whose
 * loader LoadMaterialFile reads the fields into a MaterialFile and copies them into a new
 * Material.
 */
#include "engine/render/MaterialAsset.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/render/TextureAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

namespace {

/// What a material file holds.
struct MaterialFile {
    std::string shader = "Standard";
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<const Texture>> textures;

    static void Declare(Declaration<MaterialFile>& d) {
        d.Field("shader", &MaterialFile::shader);
        d.Field("colors", &MaterialFile::colors);
        d.Field("floats", &MaterialFile::floats);
        d.Field("textures", &MaterialFile::textures);
    }
};

std::shared_ptr<Material> LoadMaterialFile(const std::string& path) {
    AssetFileContext context(path + ".json");
    MaterialFile read;
    // Nothing is built until the file has been read, so a failed read gives null and no
    // half-filled material.
    if (!ReadAssetFields(path, read, context)) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(read.shader, AssetName(path));
    for (const auto& [name, color] : read.colors) {
        material->SetColor(name, color);
    }
    for (const auto& [name, number] : read.floats) {
        material->SetFloat(name, number);
    }
    for (const auto& [name, texture] : read.textures) {
        material->SetTexture(name, texture);
    }
    return material;
}

// The local static is built on the first call, so it does not depend on the initialization order
// of globals elsewhere.
AssetCache<Material>& MaterialCache() {
    static AssetCache<Material> cache(&LoadMaterialFile);
    return cache;
}

} // namespace

std::shared_ptr<Material> LoadMaterial(const std::string& path) {
    return MaterialCache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<Material>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadMaterial);
}

} // namespace engine

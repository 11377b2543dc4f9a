/*
 * Loads sprite sets from JSON files through one cache, and lets serialized fields refer to them by
 * asset path. A field read goes to LoadTextSpriteAsset, then to the cache, which is given
 * LoadFromFile as its loader.
 */
#include "engine/ui/TextSpriteAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

namespace {

// The fields read from the file. The set's name is not among them; it comes from the path.
struct SpriteSetFile {
    std::vector<std::shared_ptr<const Sprite>> sprites;

    static void Declare(Declaration<SpriteSetFile>& d) { d.Field("sprites", &SpriteSetFile::sprites); }
};

std::shared_ptr<const TextSpriteAsset> LoadFromFile(const std::string& path) {
    AssetFileContext context(path + ".json");
    SpriteSetFile read;
    // A failed read gives null, not a partly filled set.
    if (!ReadAssetFields(path, read, context)) {
        return nullptr;
    }
    return std::make_shared<const TextSpriteAsset>(TextSpriteAsset{AssetName(path), std::move(read.sprites)});
}

AssetCache<const TextSpriteAsset>& Cache() {
    // Built on first use, so loads during static initialisation find it ready.
    static AssetCache<const TextSpriteAsset> cache(&LoadFromFile);
    return cache;
}

} // namespace

std::shared_ptr<const TextSpriteAsset> LoadTextSpriteAsset(const std::string& path) {
    return Cache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const TextSpriteAsset>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadTextSpriteAsset);
}

} // namespace engine

#include "engine/ui/TextSpriteAsset.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/render/SpriteAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

namespace {

struct SpriteSetFile {
    std::vector<std::shared_ptr<const Sprite>> sprites;

    static void Declare(Declaration<SpriteSetFile>& d) { d.Field("sprites", &SpriteSetFile::sprites); }
};

std::shared_ptr<const TextSpriteAsset> LoadFromFile(const std::string& path) {
    AssetFileContext context(path + ".json");
    SpriteSetFile read;
    if (!ReadAssetFields(path, read, context)) {
        return nullptr;
    }
    return std::make_shared<const TextSpriteAsset>(TextSpriteAsset{AssetName(path), std::move(read.sprites)});
}

AssetCache<const TextSpriteAsset>& Cache() {
    static AssetCache<const TextSpriteAsset> cache(&LoadFromFile);
    return cache;
}

} // namespace

std::shared_ptr<const TextSpriteAsset> LoadTextSpriteAsset(const std::string& path) {
    return Cache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const TextSpriteAsset>& out, ReadContext& context) {
    if (!value.is_object() || !value.contains("sprites")) {
        return ReadSharedAsset(value, out, context, &LoadTextSpriteAsset);
    }
    // A set written out in place: {"name": ..., "sprites": [...]}.
    if (!value.contains("name") || !value["name"].is_string()) {
        context.Error("a sprite set written in place needs a \"name\", got " + value.dump());
        return false;
    }
    SpriteSetFile read;
    {
        FieldScope scope(context, ".sprites");
        if (!ReadValue(value["sprites"], read.sprites, context)) {
            return false;
        }
    }
    // Indices are what the labels' <sprite=N> tags name, so a set that lost an entry is refused.
    if (read.sprites.size() != value["sprites"].size()) {
        return false;
    }
    out = std::make_shared<const TextSpriteAsset>(
        TextSpriteAsset{value["name"].get<std::string>(), std::move(read.sprites)});
    return true;
}

} // namespace engine

/*
 * Turns a sprite's JSON file into a shared Sprite. The fields are read into a plain struct,
 * checked against the loaded texture and only then copied into the result, so a failed check gives
 * null and no half-filled sprite. LoadSprite and the field reader both go through one cache, which
 * uses this loader.
 */
#include "engine/render/SpriteAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetFile.h"
#include "engine/render/TextureAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

namespace {

/// What a sprite file holds; a rectangle of zero size stands for the whole texture.
struct SpriteFile {
    std::shared_ptr<const Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    static void Declare(Declaration<SpriteFile>& d) {
        d.Field("texture", &SpriteFile::texture);
        d.Field("rect", &SpriteFile::rect);
        d.Field("pivot", &SpriteFile::pivot);
        d.Field("pixelsPerUnit", &SpriteFile::pixelsPerUnit);
    }
};

std::shared_ptr<Sprite> LoadSpriteFile(const std::string& path) {
    AssetFileContext context(path + ".json");
    SpriteFile read;
    if (!ReadAssetFields(path, read, context)) {
        return nullptr;
    }
    if (read.texture == nullptr) {
        context.Error("a sprite needs a texture");
        return nullptr;
    }
    // Comes before the range check, which needs the final rectangle. One side at or below zero is
    // enough: a rectangle 0 wide and 32 high also becomes the whole texture, and its x and y are
    // reset.
    if (read.rect.width <= 0.0f || read.rect.height <= 0.0f) {
        read.rect = Rect(0.0f, 0.0f, static_cast<float>(read.texture->width),
                         static_cast<float>(read.texture->height));
    }
    if (read.rect.x < 0.0f || read.rect.y < 0.0f ||
        read.rect.x + read.rect.width > static_cast<float>(read.texture->width) ||
        read.rect.y + read.rect.height > static_cast<float>(read.texture->height)) {
        // Touching the edge is allowed: in a texture 128 wide, x 96 with width 32 passes and x 97
        // does not.
        context.Error("the rectangle reaches outside the texture");
        return nullptr;
    }
    // Negated so that NaN is refused as well as zero and below; the size is divided by this value.
    if (!(read.pixelsPerUnit > 0.0f)) {
        context.Error("pixelsPerUnit must be above 0");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = AssetName(path);
    sprite->texture = read.texture;
    sprite->rect = read.rect;
    sprite->pivot = read.pivot;
    sprite->pixelsPerUnit = read.pixelsPerUnit;
    // A rectangle of 64 by 32 pixels at 100 pixels per unit is 0.64 by 0.32 units.
    sprite->size = Vector2(read.rect.width / read.pixelsPerUnit, read.rect.height / read.pixelsPerUnit);
    return sprite;
}

AssetCache<Sprite>& SpriteCache() {
    static AssetCache<Sprite> cache(&LoadSpriteFile);
    return cache;
}

} // namespace

std::shared_ptr<const Sprite> LoadSprite(const std::string& path) {
    return SpriteCache().Get(path);
}

bool ReadValue(const Json& value, std::shared_ptr<const Sprite>& out, ReadContext& context) {
    return ReadSharedAsset(value, out, context, &LoadSprite);
}

} // namespace engine

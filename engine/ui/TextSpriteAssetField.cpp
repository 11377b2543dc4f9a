/*
 * Reads a sprite set written inline as a name and a list of sprites. The output is assigned only
 * for null or after every entry has been read, so a failure leaves the caller's old set in place.
 */
#include "engine/ui/TextSpriteAssetField.h"

#include "engine/render/SpriteField.h"

namespace engine {

bool ReadValue(const Json& value, std::shared_ptr<const TextSpriteAsset>& out, ReadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    // The order matters: indexing a const JSON object by a missing key is undefined, so each key
    // is checked before its type.
    if (!value.is_object() || !value.contains("name") || !value["name"].is_string() ||
        !value.contains("sprites") || !value["sprites"].is_array()) {
        context.Error("expected {\"name\": ..., \"sprites\": [...]}, got " + value.dump());
        return false;
    }
    auto made = std::make_shared<TextSpriteAsset>();
    made->name = value["name"].get<std::string>();
    // Indices are what the labels' <sprite=N> tags name, so a bad entry fails the whole set.
    for (const Json& entry : value["sprites"]) {
        std::shared_ptr<const Sprite> sprite;
        // Picks the sprite overload by the type of the output argument, so this is not a recursive
        // call.
        if (!ReadValue(entry, sprite, context)) {
            return false;
        }
        made->sprites.push_back(std::move(sprite));
    }
    out = std::move(made);
    return true;
}

} // namespace engine

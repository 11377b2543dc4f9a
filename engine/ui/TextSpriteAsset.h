#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The sprites a label's <sprite=N> tags draw, by index.
struct TextSpriteAsset {
    /// Name, for log lines.
    std::string name;
    /// The sprites by index.
    std::vector<std::shared_ptr<const Sprite>> sprites;
};

/// The shared sprite set at an asset path ("sprites/Icons" reads sprites/Icons.json:
/// {"sprites": [sprite references]}); null (logged) when missing or broken.
std::shared_ptr<const TextSpriteAsset> LoadTextSpriteAsset(const std::string& path);

/// A sprite-set field is {"asset": "sprites/Icons"} or null.
bool ReadValue(const Json& value, std::shared_ptr<const TextSpriteAsset>& out, ReadContext& context);

} // namespace engine

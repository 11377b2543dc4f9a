#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The shared sprite at an asset path ("sprites/Coin" reads sprites/Coin.json: a texture, a rectangle in
/// it (the whole texture when left out), a pivot and pixels per unit); null (logged) when missing or
/// broken.
std::shared_ptr<const Sprite> LoadSprite(const std::string& path);

/// A sprite field is {"asset": "sprites/Coin"} or null.
bool ReadValue(const Json& value, std::shared_ptr<const Sprite>& out, ReadContext& context);

} // namespace engine

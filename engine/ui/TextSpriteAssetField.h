#pragma once

#include <memory>

#include "engine/serialization/ReadContext.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

/// A declared inline-sprite set is {"name": ..., "sprites": [picture names by index]}; null means none.
bool ReadValue(const Json& value, std::shared_ptr<const TextSpriteAsset>& out, ReadContext& context);

} // namespace engine

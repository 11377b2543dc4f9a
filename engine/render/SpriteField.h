#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// A declared sprite field is the picture's name ("Harbour"); null or absent means no picture.
bool ReadValue(const Json& value, std::shared_ptr<const Sprite>& out, ReadContext& context);

} // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// Textures wider or taller than this many pixels are refused: no phone draws them.
inline constexpr int kMaxTextureSide = 4096;

/// Decodes a PNG into a texture; null (logged with the name) when it is not an image or is larger than
/// kMaxTextureSide on a side.
std::shared_ptr<Texture> DecodeTexture(std::string_view bytes, const std::string& name);
/// The shared texture at an asset path ("textures/Brick" reads textures/Brick.png); null (logged) when it
/// is missing, not an image or too large.
std::shared_ptr<const Texture> LoadTexture(const std::string& path);

/// A texture field is {"asset": "textures/Brick"} or null.
bool ReadValue(const Json& value, std::shared_ptr<const Texture>& out, ReadContext& context);

} // namespace engine

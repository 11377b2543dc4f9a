#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/serialization/ReadContext.h"

namespace engine {

/// The shared material at an asset path ("materials/Brick" reads materials/Brick.json: a shader name and
/// colours, floats and textures by property name); null (logged) when missing or broken. Renderers
/// naming one path share the instance; Renderer::Materials gives one its own copies.
std::shared_ptr<Material> LoadMaterial(const std::string& path);

/// A material field is {"asset": "materials/Brick"} or null.
bool ReadValue(const Json& value, std::shared_ptr<Material>& out, ReadContext& context);

} // namespace engine

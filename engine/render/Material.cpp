/*
 * Stores property values in one map per kind and answers lookups without inserting, so asking for
 * an absent name leaves HasProperty unchanged.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shaderName, std::string name)
    : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

// Delegating to the copy constructor rules out other initializers, so the shader name is replaced
// in the body. The property maps are copied, but both materials point at the same textures.
Material::Material(const Material& other, std::string shaderName) : Material(other) {
    shaderName_ = std::move(shaderName);
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) != 0 || colors_.count(name) != 0 || textures_.count(name) != 0;
}

float Material::GetFloat(const std::string& name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

Color Material::GetColor(const std::string& name) const {
    const auto found = colors_.find(name);
    return found != colors_.end() ? found->second : Color::White();
}

std::shared_ptr<const Texture> Material::GetTexture(const std::string& name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second : nullptr;
}

} // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

/// A shader and its property values: floats, colours and textures by name. Copying a material makes
/// an independent one with the same values.
class Material {
public:
    explicit Material(std::string shaderName, std::string name = "Material");
    Material(const Material& other) = default;
    /// A copy of another material's values that draws with another shader (faded copies).
    Material(const Material& other, std::string shaderName);
    Material& operator=(const Material& other) = default;

    /// The material's name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The shader it draws with.
    const std::string& ShaderName() const { return shaderName_; }

    /// True when a property of any kind has this name.
    bool HasProperty(const std::string& name) const;
    /// A float property (0 when absent).
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// A colour property (white when absent).
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    /// A texture property (null when absent).
    std::shared_ptr<const Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<const Texture> texture) {
        textures_[name] = std::move(texture);
    }
    /// The main colour ("_Color").
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }
    /// The main texture ("_MainTex").
    std::shared_ptr<const Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

private:
    std::string shaderName_;
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
};

} // namespace engine

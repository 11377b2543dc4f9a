/*
 * Derives how a material is drawn from its shader's name, and its tint from its properties.
 */
#include "engine/render/MaterialLook.h"

#include "engine/render/Material.h"

namespace engine {

namespace {

bool Holds(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

} // namespace

MaterialLook LookOf(const Material& material) {
    const std::string& shader = material.ShaderName();
    // The order decides names that match twice: "GoldFade" is Faded because this test comes first.
    // Matching is case-sensitive.
    if (Holds(shader, "Fade") || Holds(shader, "Transparent")) {
        return MaterialLook::Faded;
    }
    if (Holds(shader, "Gold")) {
        return MaterialLook::Gold;
    }
    if (Holds(shader, "Off") || Holds(shader, "Grey")) {
        return MaterialLook::Off;
    }
    return MaterialLook::Lit;
}

Color BaseColorOf(const Material& material) {
    Color color = material.HasProperty("_BaseColor") ? material.GetColor("_BaseColor") : material.MainColor();
    // GetFloat answers 0 for an absent name, so without this check materials lacking "_Alpha"
    // would lose all opacity. A colour alpha of 0.5 with "_Alpha" 0.5 gives 0.25.
    if (material.HasProperty("_Alpha")) {
        color.a *= material.GetFloat("_Alpha");
    }
    return color;
}

} // namespace engine

/*
 * Gives a graphic its rect transform, added when the object has none, and a material that is never
 * null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const {
    return RequireRectTransform(GetGameObject());
}

const std::shared_ptr<Material>& Graphic::GetMaterial() const {
    static const std::shared_ptr<Material> defaultMaterial =
        std::make_shared<Material>("UI/Default", "Default UI Material");
    // Both operands are lvalues of one type, so the result refers to a stored pointer and not to a
    // temporary.
    return material_ != nullptr ? material_ : defaultMaterial;
}

float Graphic::Saturation() const {
    const Material& material = *GetMaterial();
    return material.HasProperty("_HsvSaturation") ? material.GetFloat("_HsvSaturation") : 1.0f;
}

void Graphic::Awake() {
    RequireRectTransform(GetGameObject());
}

} // namespace engine

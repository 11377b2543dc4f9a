#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialAsset.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class RectTransform;

/// Something drawn on a canvas in its rect transform: the base of images and text labels. Graphics are
/// what the pointer hits.
class Graphic : public Behaviour {
public:
    /// Tint (white by default).
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Whether the pointer can hit this graphic (true by default).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    /// The material drawn with: the one set, else the default screen material shared by every graphic.
    /// Copy it before changing it for one graphic: `SetMaterial(std::make_shared<Material>(*GetMaterial()))`.
    const std::shared_ptr<Material>& GetMaterial() const;
    /// Sets the material (null returns to the default one).
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// How coloured the graphic is drawn: the material's "_HsvSaturation" (0 grey, 1 full colour), or 1
    /// when the material has no such property.
    float Saturation() const;
    /// The rect transform the graphic fills.
    RectTransform& GetRectTransform() const;

    static void Declare(Declaration<Graphic>& d) {
        d.Field("color", &Graphic::color_);
        d.Field("raycastTarget", &Graphic::raycastTarget_);
        d.Field("material", &Graphic::material_);
    }

    void Awake() override;

private:
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
};

} // namespace engine

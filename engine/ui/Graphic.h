#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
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
    /// The rect transform the graphic fills.
    RectTransform& GetRectTransform() const;

    static void Declare(Declaration<Graphic>& d) {
        d.Field("color", &Graphic::color_);
        d.Field("raycastTarget", &Graphic::raycastTarget_);
    }

    void Awake() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class Canvas;

/// The rectangle of a screen element, placed inside its parent's rectangle (or the canvas, for the
/// canvas's own children). Anchors are fractions of the parent rectangle; the pivot is a fraction of the
/// element's own rectangle; position and size are in canvas units (pixels divided by the canvas's scale
/// factor). The object's local scale (x and y) scales the rectangle around its pivot and everything below.
class RectTransform final : public Component {
public:
    /// Lower-left anchor, (0.5, 0.5) by default.
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    /// Upper-right anchor, (0.5, 0.5) by default.
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    /// The point the element is placed by and scales around, (0.5, 0.5) by default.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    /// Offset of the pivot from the anchors' reference point, in units.
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    /// Size beyond the anchors' span, in units (the size itself when both anchors meet), 100 x 100.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

    /// The rectangle in screen pixels from the bottom left.
    Rect ScreenRect() const;
    /// The rectangle in the element's own units, relative to its pivot.
    Rect GetRect() const;
    /// The pivot in screen pixels.
    Vector2 ScreenPosition() const;
    /// Moves the element so that its pivot lands on a screen point.
    void SetScreenPosition(Vector2 point);
    /// Screen pixels per unit of this element's children.
    Vector2 PixelsPerUnit() const;

    /// A rectangle in screen pixels with the pixels per unit of the children inside it.
    struct Placement {
        Rect rect;
        Vector2 unit;
    };
    /// The element's placement inside its parent's placement (as ScreenRect does, without walking up).
    Placement PlaceIn(const Placement& parent) const;
    /// The placement a root canvas gives its children: the whole screen at its scale factor.
    static Placement ScreenPlacement(float scaleFactor);

    /// The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    /// The rect transform of the parent object, or null.
    RectTransform* ParentRect() const;

    static void Declare(Declaration<RectTransform>& d) {
        d.Field("anchorMin", &RectTransform::anchorMin_);
        d.Field("anchorMax", &RectTransform::anchorMax_);
        d.Field("pivot", &RectTransform::pivot_);
        d.Field("anchoredPosition", &RectTransform::anchoredPosition_);
        d.Field("sizeDelta", &RectTransform::sizeDelta_);
    }

private:
    Placement Resolve() const;
    Placement ResolveParent() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_ = Vector2::Zero();
    Vector2 sizeDelta_{100.0f, 100.0f};
};

/// The object's rect transform, added when it has none.
RectTransform& RequireRectTransform(GameObject& object);

} // namespace engine

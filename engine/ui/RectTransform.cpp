/*
 * Works out an element's rectangle by walking up through parent rect transforms to a root canvas,
 * or to the screen when there is none, then placing each level inside the one above. A placement
 * carries pixels per unit beside its rectangle, so the canvas scale and local scales multiply on
 * the way down. Nothing is cached here: each query resolves the chain again from the current
 * values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

RectTransform::Placement RectTransform::ScreenPlacement(float scaleFactor) {
    return {Rect(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())),
            Vector2(scaleFactor, scaleFactor)};
}

RectTransform::Placement RectTransform::ResolveParent() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
            // In its own plane, in its own units, around its pivot; the drawer projects it.
            return {Rect(-sizeDelta_.x * pivot_.x, -sizeDelta_.y * pivot_.y, sizeDelta_.x, sizeDelta_.y),
                    Vector2(1.0f, 1.0f)};
        }
        // A root canvas covers the screen whatever its own values say.
        return ScreenPlacement(canvas->ScaleFactor());
    }
    if (const RectTransform* parent = ParentRect()) {
        return parent->Resolve();
    }
    // Outside any canvas: the screen at one pixel per unit.
    return ScreenPlacement(1.0f);
}

RectTransform::Placement RectTransform::Resolve() const {
    const Placement parent = ResolveParent();
    // For a root canvas ResolveParent has already returned its own rectangle; PlaceIn would apply
    // its anchors and local scale on top.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return parent;
    }
    return PlaceIn(parent);
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Rect& p = parent.rect;
    const float x0 = p.x + p.width * anchorMin_.x;
    const float x1 = p.x + p.width * anchorMax_.x;
    const float y0 = p.y + p.height * anchorMin_.y;
    const float y1 = p.y + p.height * anchorMax_.y;
    const Vector3 scale = GetTransform().LocalScale();
    // The anchors' span is already in pixels, while sizeDelta is in units. Anchors 0 and 1 in an
    // 800 pixel wide parent, with sizeDelta -20 at 2 pixels per unit, give 800 - 40 = 760.
    const float width = ((x1 - x0) + sizeDelta_.x * parent.unit.x) * scale.x;
    const float height = ((y1 - y0) + sizeDelta_.y * parent.unit.y) * scale.y;
    // The reference point lies between the anchors at the pivot's fraction. The scaled rectangle
    // is laid around the pivot found here, so local scale does not move it.
    const float pivotX = x0 + (x1 - x0) * pivot_.x + anchoredPosition_.x * parent.unit.x;
    const float pivotY = y0 + (y1 - y0) * pivot_.y + anchoredPosition_.y * parent.unit.y;
    return {Rect(pivotX - width * pivot_.x, pivotY - height * pivot_.y, width, height),
            Vector2(parent.unit.x * scale.x, parent.unit.y * scale.y)};
}

Rect RectTransform::ScreenRect() const {
    return Resolve().rect;
}

Rect RectTransform::GetRect() const {
    const Placement placement = Resolve();
    // The unit includes the element's own scale, so dividing cancels it: 100 units at 2 pixels and
    // scale 1.5 cover 300 pixels, and 300 / 3 is 100 again. A zero scale gives size 0 instead of a
    // division by zero.
    const float width = placement.unit.x != 0.0f ? placement.rect.width / placement.unit.x : 0.0f;
    const float height = placement.unit.y != 0.0f ? placement.rect.height / placement.unit.y : 0.0f;
    return Rect(-width * pivot_.x, -height * pivot_.y, width, height);
}

Vector2 RectTransform::ScreenPosition() const {
    const Rect rect = ScreenRect();
    return Vector2(rect.x + rect.width * pivot_.x, rect.y + rect.height * pivot_.y);
}

void RectTransform::SetScreenPosition(Vector2 point) {
    // Anchored position is measured in the parent's units, before this element's own scale: a move
    // of 30 pixels at 2 per unit adds 15. An axis with unit 0 stays unchanged.
    const Vector2 unit = ResolveParent().unit;
    const Vector2 delta = point - ScreenPosition();
    if (unit.x != 0.0f) {
        anchoredPosition_.x += delta.x / unit.x;
    }
    if (unit.y != 0.0f) {
        anchoredPosition_.y += delta.y / unit.y;
    }
}

Vector2 RectTransform::PixelsPerUnit() const {
    return Resolve().unit;
}

RectTransform& RequireRectTransform(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return *object.AddComponent<RectTransform>();
}

} // namespace engine

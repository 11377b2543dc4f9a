/*
 * Collects a group's children and turns offsets from its upper-left corner into anchored
 * positions. A group is registered with UISystem while enabled; Rebuild gathers the children and
 * hands them to the subclass's Arrange, which positions them through Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
    Engine::Current()->GetService<UISystem>().AddLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
    Engine::Current()->GetService<UISystem>().RemoveLayoutGroup(this);
}

void LayoutGroup::Rebuild() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    children_.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) {
            continue;
        }
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            children_.push_back(rect);
        }
    }
    const Rect rect = own->GetRect();
    Arrange(children_, Vector2(rect.width, rect.height));
}

void LayoutGroup::Place(RectTransform& child, float x, float y) {
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    child.SetAnchorMin(Vector2(0.0f, 1.0f));
    child.SetAnchorMax(Vector2(0.0f, 1.0f));
    // Anchored y grows upwards and is measured to the pivot: a 100 x 40 child with pivot (0.5,
    // 0.5) placed at (10, 20) gets (60, -40).
    child.SetAnchoredPosition(Vector2(x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))));
}

void LayoutGroup::ArrangeInLine(const std::vector<RectTransform*>& children, int axis, float spacing) const {
    float offset = axis == 0 ? padding_.left : padding_.top;
    for (RectTransform* child : children) {
        if (axis == 0) {
            Place(*child, offset, padding_.top);
        } else {
            Place(*child, padding_.left, offset);
        }
        // Place leaves the size alone, so it can be read afterwards to find the next child's
        // start.
        offset += child->SizeDelta()[axis] + spacing;
    }
}

} // namespace engine

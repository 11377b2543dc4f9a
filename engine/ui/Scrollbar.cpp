/*
 * Keeps a value and a handle length within 0 to 1 and turns them into the handle's anchors. Every
 * setter ends in ShowHandle, so the handle needs no separate update.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Declare(Declaration<Scrollbar>& d) {
    d.Field("value", &Scrollbar::value_);
    d.Field("size", &Scrollbar::size_);
    d.Field("direction", &Scrollbar::direction_);
    d.Field("handleRect", &Scrollbar::handleRect_);
}

// The size is limited first, because setting the value already places the handle with it.
void Scrollbar::Awake() {
    size_ = Mathf::Clamp01(size_);
    SetValueWithoutNotify(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    ShowHandle();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    direction_ = direction;
    ShowHandle();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    ShowHandle();
}

// The handle is placed even when the value is unchanged, which Awake needs to show a loaded value.
void Scrollbar::Set(float value, bool notify) {
    const float clamped = Mathf::Clamp01(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    ShowHandle();
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Scrollbar::ShowHandle() {
    RectTransform* handle = handleRect_.Get();
    if (handle == nullptr) {
        return;
    }
    // The handle travels only the part of the bar it does not cover: value 0.5 with size 0.2 spans
    // 0.4 to 0.6, and value 1 ends exactly at 1.
    const float start = value_ * (1.0f - size_);
    const int axis = direction_ == ScrollbarDirection::LeftToRight ? 0 : 1;
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    min[axis] = start;
    max[axis] = start + size_;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

} // namespace engine

/*
 * Turns content and viewport screen rectangles into a scroll position per axis, and moves the
 * content to match a wanted position. Nothing stores that position: it is measured again from the
 * rectangles on each request, so drags, scrollbars and code calls all act on the content's place
 * alone. A drag shifts the content and then clamps it. Later in the frame LateUpdate pushes the
 * result to the scrollbars and tells listeners if it changed, while a bar moved by other means
 * comes back through FollowScrollbar.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

float Min(const Rect& rect, int axis) {
    return axis == 0 ? rect.x : rect.y;
}

float Extent(const Rect& rect, int axis) {
    return axis == 0 ? rect.width : rect.height;
}

} // namespace

void ScrollRect::Declare(Declaration<ScrollRect>& d) {
    d.Field("content", &ScrollRect::content_);
    d.Field("viewport", &ScrollRect::viewport_);
    d.Field("horizontal", &ScrollRect::horizontal_);
    d.Field("vertical", &ScrollRect::vertical_);
    d.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_);
    d.Field("verticalScrollbar", &ScrollRect::verticalScrollbar_);
}

// Falls back to the rectangle on the same object, so the result is null only when neither exists.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    return GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    // The fields were set directly: follow the scrollbars now.
    Follow(0, horizontalScrollbar_.Get());
    Follow(1, verticalScrollbar_.Get());
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    Follow(0, scrollbar);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    Follow(1, scrollbar);
}

// Swaps the scrollbar of one axis and its subscription together. The old listener has to go before
// the reference is replaced, or the old bar would keep moving the content. A handle of 0 means not
// subscribed, which is how Awake can pass in the bar already held: nothing is removed the first
// time, and a repeat call does not subscribe twice.
void ScrollRect::Follow(int axis, Scrollbar* scrollbar) {
    Ref<Scrollbar>& held = axis == 0 ? horizontalScrollbar_ : verticalScrollbar_;
    if (Scrollbar* old = held.Get(); old != nullptr && scrollbarHandles_[axis] != 0) {
        old->OnValueChanged().Remove(scrollbarHandles_[axis]);
    }
    held = scrollbar;
    scrollbarHandles_[axis] = 0;
    if (scrollbar != nullptr) {
        scrollbarHandles_[axis] = scrollbar->OnValueChanged().Add(
            this, [this, axis](float value) { FollowScrollbar(axis, value); });
    }
}

// Callers use content_ without a null check after this returns true.
bool ScrollRect::Measure(Rect& view, Rect& content) const {
    const RectTransform* moving = content_.Get();
    const RectTransform* viewport = Viewport();
    if (moving == nullptr || viewport == nullptr) {
        return false;
    }
    view = viewport->ScreenRect();
    content = moving->ScreenRect();
    return true;
}

// Measures how much of the hidden length lies before the viewport's start edge. With a view at 100
// that is 200 long and content at 40 that is 500 long, 300 is hidden and the position is (100 -
// 40) / 300 = 0.2. Content dragged past an edge gives values below 0 or above 1, which Clamp
// relies on.
float ScrollRect::AxisPosition(int axis) const {
    Rect view;
    Rect rect;
    if (!Measure(view, rect)) {
        return 0.0f;
    }
    const float hidden = Extent(rect, axis) - Extent(view, axis);
    // Also keeps the division below from a zero or negative divisor when the content fits.
    if (hidden <= 0.0f) {
        return Min(view, axis) > Min(rect, axis) ? 1.0f : 0.0f;
    }
    return (Min(view, axis) - Min(rect, axis)) / hidden;
}

// The inverse of AxisPosition: finds where the content's start edge belongs and shifts by the
// difference. For the same rectangles, position 0.5 puts that edge at 100 - 0.5 * 300 = -50, a
// shift of -90 from 40. The position is not limited here.
void ScrollRect::SetAxisPosition(int axis, float position) {
    Rect view;
    Rect rect;
    if (!Measure(view, rect)) {
        return;
    }
    const float hidden = Extent(rect, axis) - Extent(view, axis);
    Vector2 delta = Vector2::Zero();
    delta[axis] = (Min(view, axis) - position * hidden) - Min(rect, axis);
    content_->SetScreenPosition(content_->ScreenPosition() + delta);
}

void ScrollRect::FollowScrollbar(int axis, float value) {
    // The bar also changes when it is kept in step with the content; that must not move the content.
    if (Mathf::Abs(value - AxisPosition(axis)) > 1e-4f) {
        SetAxisPosition(axis, value);
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    return Vector2(AxisPosition(0), AxisPosition(1));
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetAxisPosition(0, position.x);
    SetAxisPosition(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetAxisPosition(0, position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetAxisPosition(1, position);
}

// Writes only when an axis is out of range. Content that fits reads as exactly 0 or 1, so it stays
// where it is.
void ScrollRect::Clamp() {
    for (int axis = 0; axis < 2; ++axis) {
        const float position = AxisPosition(axis);
        if (position < 0.0f || position > 1.0f) {
            SetAxisPosition(axis, Mathf::Clamp01(position));
        }
    }
}

// Each drag event carries its own movement, so nothing needs recording when a drag begins or ends.
void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& data) {
    Rect view;
    Rect rect;
    if (!Measure(view, rect)) {
        return;
    }
    Vector2 delta = Vector2::Zero();
    // Content that fits its viewport does not move.
    if (horizontal_ && rect.width > view.width) {
        delta.x = data.delta.x;
    }
    if (vertical_ && rect.height > view.height) {
        delta.y = data.delta.y;
    }
    content_->SetScreenPosition(content_->ScreenPosition() + delta);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

void ScrollRect::SyncScrollbars() {
    Rect view;
    Rect rect;
    if (!Measure(view, rect)) {
        return;
    }
    Scrollbar* bars[2] = {horizontalScrollbar_.Get(), verticalScrollbar_.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = bars[axis]) {
            const float extent = Extent(rect, axis);
            // The handle shows the visible fraction: a 200 view of 500 content gives 0.4. Empty
            // content gives a full-length handle instead of a division by zero.
            bar->SetSize(extent > 0.0f ? Mathf::Clamp01(Extent(view, axis) / extent) : 1.0f);
            bar->SetValue(AxisPosition(axis));
        }
    }
}

// The bars come first because their listeners may move the content; the position read afterwards
// includes that. lastPosition_ starts at (-1, -1), outside the normal range, so the first pass
// normally reports too.
void ScrollRect::LateUpdate() {
    SyncScrollbars();
    const Vector2 position = NormalizedPosition();
    if (position.x != lastPosition_.x || position.y != lastPosition_.y) {
        // Stored before the listeners run, so a listener that scrolls again is reported on the
        // next pass.
        lastPosition_ = position;
        onValueChanged_.Invoke(position);
    }
}

} // namespace engine

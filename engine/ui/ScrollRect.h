#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/serialization/Declaration.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;
class Scrollbar;

/// A scroll view: content larger than its viewport, moved by drags, scrollbars or code, and kept from
/// leaving the viewport. Normalised positions run from 0 (left, bottom) to 1 (right, top).
class ScrollRect final : public Behaviour, public IDragHandler {
public:
    /// The moving content.
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible window (the scroll view's own rectangle when none is set).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    /// Whether dragging moves the content sideways (true by default).
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    /// Whether dragging moves the content up and down (true by default).
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    /// Scrollbars kept in step with the content, or null.
    Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    /// The content position in the scroll range per axis; 1 when the content fits and stands beyond
    /// the start edge, else 0 when it fits.
    Vector2 NormalizedPosition() const;
    /// Moves the content to a position of its scroll range.
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    /// Listeners of content movement, with the normalised position.
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;

    static void Declare(Declaration<ScrollRect>& d);

private:
    // The viewport and content rectangles in pixels; false without a content or viewport.
    bool Measure(Rect& view, Rect& content) const;
    float AxisPosition(int axis) const;
    void SetAxisPosition(int axis, float position);
    void Follow(int axis, Scrollbar* scrollbar);
    void FollowScrollbar(int axis, float value);
    void Clamp();
    void SyncScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    EventHandle scrollbarHandles_[2] = {0, 0};
    bool horizontal_ = true;
    bool vertical_ = true;
    Vector2 lastPosition_{-1.0f, -1.0f};
    Event<Vector2> onValueChanged_;
};

} // namespace engine

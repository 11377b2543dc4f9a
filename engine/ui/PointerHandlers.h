#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A pointer (finger or mouse button) as the event system delivers it; positions in screen pixels.
struct PointerEventData {
    /// The finger id, or -1 for the left mouse button.
    int pointerId = 0;
    /// Where the pointer is now.
    Vector2 position;
    /// Movement since the last delivery.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
};

/// A component that takes clicks: a press and a release over the same element without a drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// The element was clicked.
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// A component that takes drags: a press that moved beyond the drag threshold before its release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The drag started (the pointer has moved beyond the threshold).
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    /// The pointer moved during the drag.
    virtual void OnDrag(const PointerEventData& data) = 0;
    /// The pointer was released or cancelled.
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace engine

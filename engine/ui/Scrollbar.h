#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class RectTransform;

/// Which way a scrollbar runs: value 0 at the left or the bottom.
enum class ScrollbarDirection { LeftToRight, BottomToTop };

/// A bar whose handle shows the visible part of a scroll view. Value 0 is the left or bottom end.
class Scrollbar final : public Behaviour {
public:
    /// Position of the handle, 0 to 1.
    float Value() const { return value_; }
    /// Sets the position (clamped); OnValueChanged runs when it changes.
    void SetValue(float value) { Set(value, true); }
    /// Sets the position without running OnValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The handle's length as a fraction of the bar, 0 to 1.
    float Size() const { return size_; }
    void SetSize(float size);
    /// Direction (BottomToTop by default).
    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection direction);
    /// Listeners of a change, with the new value.
    Event<float>& OnValueChanged() { return onValueChanged_; }
    /// The handle, whose anchors follow value and size along the direction, or null.
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    static void Declare(Declaration<Scrollbar>& d);

    void Awake() override;

private:
    void Set(float value, bool notify);
    void ShowHandle();

    float value_ = 0.0f;
    float size_ = 0.2f;
    ScrollbarDirection direction_ = ScrollbarDirection::BottomToTop;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

} // namespace engine

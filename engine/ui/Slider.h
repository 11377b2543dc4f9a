#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {

class RectTransform;

/// A bar that shows a value between a minimum and a maximum, filling left to right.
class Slider final : public Behaviour {
public:
    /// The lowest value (0 by default).
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    /// The highest value (1 by default).
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    /// Whether the value is rounded to whole numbers (false by default).
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    /// The value, within the range.
    float Value() const { return value_; }
    /// Sets the value (clamped, rounded when whole); OnValueChanged runs when it changes.
    void SetValue(float value) { Set(value, true); }
    /// Sets the value without running OnValueChanged.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range, 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    /// Listeners of a change, with the new value.
    Event<float>& OnValueChanged() { return onValueChanged_; }
    /// The rectangle stretched to show the fill (its right anchor follows the fraction), or null.
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);

    static void Declare(Declaration<Slider>& d);

    void Awake() override;

private:
    void Set(float value, bool notify);
    void ShowFill();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Event<float> onValueChanged_;
};

} // namespace engine

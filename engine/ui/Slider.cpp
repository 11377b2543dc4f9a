/*
 * Holds a value inside a range and stretches the fill to match. Changes to the value, the range or
 * the rounding all pass through Set, which limits, stores, shows and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Declare(Declaration<Slider>& d) {
    d.Field("minValue", &Slider::minValue_);
    d.Field("maxValue", &Slider::maxValue_);
    d.Field("wholeNumbers", &Slider::wholeNumbers_);
    d.Field("value", &Slider::value_);
    d.Field("fillRect", &Slider::fillRect_);
}

void Slider::Awake() {
    SetValueWithoutNotify(value_);
}

// A new bound can move the value: raising the minimum to 3 with the value at 1 makes it 3 and
// notifies.
void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

// Equal bounds leave no range to divide by, so the fraction is 0.
float Slider::NormalizedValue() const {
    return maxValue_ == minValue_ ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    ShowFill();
}

void Slider::Set(float value, bool notify) {
    // The bounds are put in order first, so a minimum above the maximum still clamps.
    float clamped = Mathf::Clamp(value, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    if (wholeNumbers_) {
        // In the default rounding mode halves go to the even number: 2.5 becomes 2.
        clamped = std::nearbyint(clamped);
    }
    const bool changed = clamped != value_;
    value_ = clamped;
    // Needed even without a value change, as a new range alters the fraction: 5 of 10 fills half,
    // 5 of 20 a quarter.
    ShowFill();
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
    }
}

void Slider::ShowFill() {
    if (RectTransform* fill = fillRect_.Get()) {
        // Only the horizontal anchors move; the vertical ones keep their layout.
        fill->SetAnchorMin(Vector2(0.0f, fill->AnchorMin().y));
        fill->SetAnchorMax(Vector2(NormalizedValue(), fill->AnchorMax().y));
    }
}

} // namespace engine

#pragma once

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/canvas/UIWorldSpaceTrackingMovingDisplayItem.h"

namespace game {

/// The cash waiting in the bank, over the bank building: re-read every second and eased towards.
class BankTimerDisplay : public UIWorldSpaceTrackingMovingDisplayItem {
public:
    /// Editor-set: the amount and the fill of the capacity.
    engine::Ref<engine::Text> totalValueInSafe;
    engine::Ref<engine::Slider> sliderBar;

    /// Follows the target.
    void Initialize(engine::Transform* target) { trackingTransform = target; }
    /// The amount shown, before rounding.
    float LastShownValue() const { return lastShownValue; }

    void OnEnabled() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<BankTimerDisplay>& d) {
        d.Inherit<UIWorldSpaceTrackingMovingDisplayItem>();
        d.Field("totalValueInSafe", &BankTimerDisplay::totalValueInSafe);
        d.Field("sliderBar", &BankTimerDisplay::sliderBar);
    }

private:
    float lastShownValue = 0.0f;
    float rewardValue = 0.0f;
    float totalCapacity = 0.0f;
    float delayRecheck = 1.0f;
    engine::EventHandle capacityHandle = 0;
};

} // namespace game

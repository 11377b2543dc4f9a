#pragma once

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/control/IndividualTimer.h"
#include "game/ui/canvas/UIWorldSpaceTrackingMovingDisplayItem.h"

namespace game {

/// The build countdown over a tile under construction; it goes when its timer runs out.
class ConstructionTimerDisplay : public UIWorldSpaceTrackingMovingDisplayItem {
public:
    /// Editor-set: the countdown text, the progress bar, and float "OverpowerValue01".
    engine::Ref<engine::Text> displayTimer;
    engine::Ref<engine::Slider> sliderBar;
    engine::Ref<engine::Animator> anim;

    /// Follows the target and counts the timer down; only the first timer linked stays linked.
    void LinkTimer(engine::Transform* target, std::shared_ptr<IndividualTimer> timer);
    /// The linked timer.
    IndividualTimer* Timer() const { return timer.get(); }

    void OnEnabled() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ConstructionTimerDisplay>& d) {
        d.Inherit<UIWorldSpaceTrackingMovingDisplayItem>();
        d.Field("displayTimer", &ConstructionTimerDisplay::displayTimer);
        d.Field("sliderBar", &ConstructionTimerDisplay::sliderBar);
        d.Field("anim", &ConstructionTimerDisplay::anim);
    }

private:
    void ApplySpeedUp(float value);

    std::shared_ptr<IndividualTimer> timer;
    engine::EventHandle elapsedHandle = 0;
    engine::EventHandle speedUpHandle = 0;
    std::string displayString;
    float overpowerValue = 0.0f;
};

} // namespace game

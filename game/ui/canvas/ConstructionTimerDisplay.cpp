/*
 * Ties a world label to a shared timer. LinkTimer subscribes to the timer's events, LateUpdate
 * polls it for the text and the bar, and the elapsed event destroys the label.
 */
#include "game/ui/canvas/ConstructionTimerDisplay.h"

namespace game {

void ConstructionTimerDisplay::LinkTimer(engine::Transform* target, std::shared_ptr<IndividualTimer> linked) {
    // A repeated call still changes the target, even though the first timer stays.
    trackingTransform = target;
    if (timer != nullptr || linked == nullptr) {
        return;
    }
    timer = std::move(linked);
    if (timer->HasTimeElapsed()) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    elapsedHandle = timer->OnTimerElapsed.Add(
        this, [this](IndividualTimer*) { engine::Object::Destroy(&GetGameObject()); });
    speedUpHandle = timer->OnSpeedUpChanged.Add(this, [this](float value) { ApplySpeedUp(value); });
    // The event reports later changes only, so the present value is applied by hand.
    ApplySpeedUp(timer->TimerSpeedUp);
}

void ConstructionTimerDisplay::ApplySpeedUp(float value) {
    overpowerValue = value;
    if (anim) {
        anim->SetFloat("OverpowerValue01", value);
    }
}

void ConstructionTimerDisplay::OnEnabled() {
    // Sends the remembered value to the animator again each time the label is enabled.
    ApplySpeedUp(overpowerValue);
}

void ConstructionTimerDisplay::LateUpdate() {
    UIWorldSpaceTrackingMovingDisplayItem::LateUpdate();
    if (timer == nullptr || !IsInView()) {
        return;
    }
    std::string text = timer->GetDisplayStringSimple();
    if (text != displayString) {
        displayString = text;
        if (displayTimer) {
            displayTimer->SetText(text);
        }
    }
    if (sliderBar) {
        // The bar shows what is left: at 0.25 elapsed it stands at 0.75.
        sliderBar->SetValue(static_cast<float>(1.0 - timer->GetCurrentPercent()));
    }
}

void ConstructionTimerDisplay::OnDestroy() {
    // The timer is shared and may outlive the label, whose handlers capture this.
    if (timer != nullptr) {
        timer->OnTimerElapsed.Remove(elapsedHandle);
        timer->OnSpeedUpChanged.Remove(speedUpHandle);
    }
}

} // namespace game

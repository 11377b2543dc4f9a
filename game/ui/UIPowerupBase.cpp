/*
 * Runs a timed offer button from its start to its destruction. Awake starts the countdown, Update
 * drains it into the radial fill, and running out leads to Deactivate, which plays the leaving
 * state until the exit animation's callback destroys the object. The active flag gates both the
 * countdown and button presses, so clearing it ends the offer.
 */
#include "game/ui/UIPowerupBase.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/control/GameAnalyticsEventManager.h"
#include "game/control/HapticManager.h"
#include "game/ui/RewardedADButton.h"

namespace game {

void UIPowerupBase::Declare(engine::Declaration<UIPowerupBase>& d) {
    d.Field("fillImage", &UIPowerupBase::fillImage);
    d.Field("adButton", &UIPowerupBase::adButton);
    d.Field("anim", &UIPowerupBase::anim);
    d.Operation("OnButtonPressed", &UIPowerupBase::OnButtonPressed);
    d.Operation("OnAdCompleted", &UIPowerupBase::OnAdCompleted);
    d.Operation("OnExitAnimationCompleted", &UIPowerupBase::OnExitAnimationCompleted);
}

void UIPowerupBase::Awake() {
    // A subclass has to run this Awake before it invokes AdShown, or the opportunity goes
    // unreported.
    AdShown.Add(this, [this] { OnADShown(); });
    currentTimer = TotalAliveTimer();
    SetState(kOfferState);
}

void UIPowerupBase::Update() {
    if (!active) {
        return;
    }
    currentTimer -= engine::Time::DeltaTime();
    if (fillImage) {
        // With 30 s in total and 12 s left, the fill is 0.4.
        fillImage->SetFillAmount(currentTimer / TotalAliveTimer());
    }
    if (currentTimer <= 0.0f) {
        Deactivate();
    }
}

void UIPowerupBase::SetState(int state) {
    if (anim) {
        anim->SetInteger("State Index", state);
    }
}

void UIPowerupBase::Deactivate() {
    active = false;
    SetState(kLeavingState);
}

void UIPowerupBase::OnButtonPressed() {
    if (active && adButton) {
        HapticManager::PlayHaptic(engine::HapticPreset::Selection);
        adButton->OnButtonClicked();
    }
}

void UIPowerupBase::OnADShown() {
    GameAnalyticsEventManager::OnRVOpportunitySuggested(adButton ? adButton->ADLocation() : std::string());
}

void UIPowerupBase::MakeUnlimited() {
    isUnlimited = true;
    if (fillImage) {
        fillImage->GetGameObject().SetActive(false);
    }
    // Infinity less a frame's time is still infinity, so the countdown in Update never ends the
    // offer.
    currentTimer = std::numeric_limits<float>::infinity();
}

void UIPowerupBase::OnExitAnimationCompleted() {
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game

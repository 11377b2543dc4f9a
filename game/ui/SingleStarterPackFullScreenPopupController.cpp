/*
 * Opens a timed offer, holds the player's movement while it is up and reacts when the offer is
 * granted. TryActivate finds or starts the timer, shows the pop-up and subscribes to the grant.
 * Leaving goes through the exit button or the end of the exit clip, and both release the movement.
 * Switching the object off leads to OnDisable, which ends the subscription.
 */
#include "game/ui/SingleStarterPackFullScreenPopupController.h"

#include "engine/core/GameObject.h"
#include "game/control/WorldMetaController.h"
#include "game/ui/UIAccess.h"

namespace game {

void SingleStarterPackFullScreenPopupController::Declare(
    engine::Declaration<SingleStarterPackFullScreenPopupController>& d) {
    d.Field("starterPackIAP", &SingleStarterPackFullScreenPopupController::starterPackIAP);
    d.Field("anim", &SingleStarterPackFullScreenPopupController::anim);
    d.Field("confettiParticle", &SingleStarterPackFullScreenPopupController::confettiParticle);
    d.Field("timerString", &SingleStarterPackFullScreenPopupController::timerString);
    d.Operation("OnExitButtonPressed", &SingleStarterPackFullScreenPopupController::OnExitButtonPressed);
    d.Operation("OnExitAnimationCompleted",
                &SingleStarterPackFullScreenPopupController::OnExitAnimationCompleted);
}

void SingleStarterPackFullScreenPopupController::TryActivate() {
    ScriptableIAP* offer = starterPackIAP.Get();
    if (offer == nullptr || offer->GetUnlockStatus()) {
        return;
    }
    WorldMetaController* timers = WorldMetaController::Instance();
    // The timer is looked for in this object first, then in the world's timers under timerString,
    // and only then created and started. Reopening therefore continues the same countdown. Without
    // a WorldMetaController the new timer is held by this pop-up alone.
    if (timer == nullptr && (timers == nullptr || !timers->TryGetTimer(timerString, timer))) {
        timer = std::make_shared<IndividualTimer>(timerString, IndividualTimer::TimerType::IAP);
        timer->StartTimer(kOfferSeconds);
        if (timers != nullptr) {
            timers->AddTimer(timer);
        }
    }
    // An expired timer is kept and not restarted, so the offer stays closed once its time has run
    // out.
    if (timer->HasTimeElapsed()) {
        return;
    }
    GetGameObject().SetActive(true);
    // Handle 0 means not subscribed. The test keeps a second TryActivate on an open pop-up from
    // adding another handler, which would play the confetti twice for one purchase.
    if (grantHandle == 0) {
        grantHandle =
            offer->OnUnlockStatusChanged.Add(this, [this](ScriptableIAP*, bool status) { Granted(status); });
    }
    UIAccess::BlockPlayerMovement(this);
}

// The grant frees the player at once but leaves the object on, so the confetti and the "Purchased"
// animation can be seen.
void SingleStarterPackFullScreenPopupController::Granted(bool status) {
    if (!status) {
        return;
    }
    if (confettiParticle) {
        confettiParticle->Play();
    }
    if (anim) {
        anim->SetTrigger("Purchased");
    }
    UIAccess::UnblockPlayerMovement(this);
}

// With an animator the object stays on until OnExitAnimationCompleted; without one no clip would
// make that call, so it is switched off here.
void SingleStarterPackFullScreenPopupController::OnExitButtonPressed() {
    if (anim) {
        anim->SetTrigger("Exit");
    } else {
        GetGameObject().SetActive(false);
    }
    UIAccess::UnblockPlayerMovement(this);
}

void SingleStarterPackFullScreenPopupController::OnExitAnimationCompleted() {
    GetGameObject().SetActive(false);
    UIAccess::UnblockPlayerMovement(this);
}

void SingleStarterPackFullScreenPopupController::OnDisable() {
    if (ScriptableIAP* offer = starterPackIAP.Get()) {
        offer->OnUnlockStatusChanged.Remove(grantHandle);
    }
    // Resetting the handle lets the next TryActivate subscribe again.
    grantHandle = 0;
    // A scene change that switches the offer off frees the vehicle too.
    UIAccess::UnblockPlayerMovement(this);
}

} // namespace game

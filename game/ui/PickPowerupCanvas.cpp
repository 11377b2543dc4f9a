/*
 * Runs a pick-one screen that holds the vehicle until the choice is settled. Activate resets the
 * round and arms the buttons. A button's OnActivated and the exit button both lead to
 * DeactivateAll, which settles the round once and asks UICanvasManager to close the screen.
 * Deactivate itself only starts the exit animation, whose end switches the object off.
 */
#include "game/ui/PickPowerupCanvas.h"

#include "game/control/GameManager.h"
#include "game/ui/DayPowerupButton.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {

void PickPowerupCanvas::Declare(engine::Declaration<PickPowerupCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("allDayPowerupButtons", &PickPowerupCanvas::allDayPowerupButtons);
    d.Required("anim", &PickPowerupCanvas::anim);
    d.Field("exitButtonObject", &PickPowerupCanvas::exitButtonObject);
    d.Operation("DeactivateAll", &PickPowerupCanvas::DeactivateAll);
    d.Operation("OnExitButtonPressed", &PickPowerupCanvas::OnExitButtonPressed);
    d.Operation("OnExitAnimationCompleted", &PickPowerupCanvas::OnExitAnimationCompleted);
}

void PickPowerupCanvas::Start() {
    // With the limit at 2, level 1 picks for free and level 2 already asks for videos.
    isFree = GameManager::LevelOnCurrent() < kFreeBelowLevel;
    for (const engine::Ref<DayPowerupButton>& button : allDayPowerupButtons) {
        if (button) {
            button->OnActivated.Add(this, [this] { DeactivateAll(); });
            button->SetFreeStatus(isFree);
        }
    }
}

void PickPowerupCanvas::Activate() {
    SwitchOn();
    if (anim) {
        anim->SetBool("Active", true);
    }
    // Read again at each opening, because the level may have changed since Start.
    isFree = GameManager::LevelOnCurrent() < kFreeBelowLevel;
    claimed = false;
    // Every opening holds the vehicle and stays up until a choice, not only the first.
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        // Keyed by this object; DeactivateAll removes the blocker with the same key.
        movement->AddMovementBlocker(this, false);
    }
    isLocked = true;
    if (isFree && exitButtonObject) {
        exitButtonObject->SetActive(false);
    }
    for (const engine::Ref<DayPowerupButton>& button : allDayPowerupButtons) {
        if (!button) {
            continue;
        }
        button->SetCanActivate(true);
        if (!isFree) {
            button->TriggerIsRV();
        }
    }
}

void PickPowerupCanvas::DeactivateAll() {
    // The exit button or a second choice while the screen closes must not claim again.
    if (claimed) {
        return;
    }
    // Set before the calls below, so that anything they set off that leads back here stops at the
    // test above.
    claimed = true;
    for (const engine::Ref<DayPowerupButton>& button : allDayPowerupButtons) {
        if (button) {
            button->SetCanActivate(false);
        }
    }
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<PickPowerupCanvas>();
    }
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->RemoveMovementBlocker(this);
    }
    // Listeners run with the vehicle already released and the closing requested, but IsLocked
    // still returns true for them until they are done.
    OnClaimed.Invoke();
    isLocked = false;
}

// Neither frees the vehicle nor raises OnClaimed. A round must end through DeactivateAll; closing
// the screen directly would leave the movement blocker in place.
void PickPowerupCanvas::Deactivate() {
    if (anim) {
        anim->SetBool("Active", false);
    }
}

void PickPowerupCanvas::OnExitButtonPressed() {
    DeactivateAll();
}

void PickPowerupCanvas::OnExitAnimationCompleted() {
    SwitchOff();
}

} // namespace game

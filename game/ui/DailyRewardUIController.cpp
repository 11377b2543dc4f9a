/*
 * Switches the daily reward screen on and off and blocks player movement while it is on. The block
 * and unblock calls both pass this object, so each Activate needs its Deactivate to release the
 * same block.
 */
#include "game/ui/DailyRewardUIController.h"

#include "game/ui/UIAccess.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void DailyRewardUIController::Declare(engine::Declaration<DailyRewardUIController>& d) {
    d.Inherit<UICanvasElement>();
    d.Operation("OnExitButtonPressed", &DailyRewardUIController::OnExitButtonPressed);
}

void DailyRewardUIController::Activate() {
    SwitchOn();
    UIAccess::BlockPlayerMovement(this);
}

void DailyRewardUIController::Deactivate() {
    SwitchOff();
    UIAccess::UnblockPlayerMovement(this);
}

void DailyRewardUIController::OnExitButtonPressed() {
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<DailyRewardUIController>();
    }
}

} // namespace game

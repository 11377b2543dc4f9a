/*
 * Turns each notice into an animator parameter: the full and bomb notices are bools that hold
 * until they are set back, while the other two are triggers fired once per call.
 */
#include "game/ui/LargeNotificationCanvas.h"

#include "game/ui/ScreenSupport.h"

namespace game {

void LargeNotificationCanvas::Declare(engine::Declaration<LargeNotificationCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("anim", &LargeNotificationCanvas::anim);
    d.Field("getBuildingAnimator", &LargeNotificationCanvas::getBuildingAnimator);
    d.Operation("TriggerLetsBuild", &LargeNotificationCanvas::TriggerLetsBuild);
}

void LargeNotificationCanvas::SetFullStatus(bool status) {
    ScreenSupport::SetBool(anim, "Active", status);
}

void LargeNotificationCanvas::SetBombStatus(bool status) {
    ScreenSupport::SetBool(anim, "Bomb Active", status);
}

void LargeNotificationCanvas::TriggerBuildingCleared() {
    ScreenSupport::SetTrigger(anim, "BuildingCleared");
}

// Drives an animator of its own, apart from the one the other three notices share.
void LargeNotificationCanvas::TriggerLetsBuild() {
    ScreenSupport::SetTrigger(getBuildingAnimator, "Animate");
}

} // namespace game

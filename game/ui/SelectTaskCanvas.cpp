/*
 * Runs the choice between two task rows and holds the vehicle still while it is open. Start
 * listens to both rows, Initialize hands each its task, and Activate opens the screen. When a row
 * reports its task, Chosen locks both rows and asks the screen manager to close this screen.
 * Deactivate releases the vehicle at once, while the object stays on until the closing clip ends.
 */
#include "game/ui/SelectTaskCanvas.h"

#include "game/control/CameraControl.h"
#include "game/ui/ScreenSupport.h"
#include "game/ui/UICanvasManager.h"

namespace game {

void SelectTaskCanvas::Declare(engine::Declaration<SelectTaskCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("NoTask", &SelectTaskCanvas::NoTask);
    d.Field("anim", &SelectTaskCanvas::anim);
    d.Required("freeTask", &SelectTaskCanvas::freeTask);
    d.Required("premiumTask", &SelectTaskCanvas::premiumTask);
    d.Operation("OnExitAnimationCompleted", &SelectTaskCanvas::OnExitAnimationCompleted);
}

void SelectTaskCanvas::Start() {
    for (const engine::Ref<SelectableTask>& row : {freeTask, premiumTask}) {
        if (row) {
            row->OnActivated.Add(this, [this] { Chosen(); });
        }
    }
}

void SelectTaskCanvas::Initialize(ConfigurableTask& free, ConfigurableTask& premium) {
    FreeTask = &free;
    PremiumTask = &premium;
    if (freeTask) {
        freeTask->Initialize(free);
    }
    if (premiumTask) {
        premiumTask->Initialize(premium);
    }
}

void SelectTaskCanvas::Activate() {
    // Leaving here also skips the vehicle block, so a level without tasks does not hold the
    // player.
    if (NoTask) {
        return;
    }
    SwitchOn();
    ScreenSupport::SetBool(anim, "Active", true);
    ScreenSupport::BlockVehicle(this);
}

void SelectTaskCanvas::Deactivate() {
    ScreenSupport::SetBool(anim, "Active", false);
    ScreenSupport::UnblockVehicle(this);
    if (CameraControl* cameras = CameraControl::Instance()) {
        cameras->SetActiveCamera("InGame");
    }
}

void SelectTaskCanvas::Chosen() {
    // Both rows are locked, the chosen one included, before the screen closes, so a press or a
    // reward arriving during the closing animation places no second task.
    for (const engine::Ref<SelectableTask>& row : {freeTask, premiumTask}) {
        if (row) {
            row->SetIsSelectable(false);
        }
    }
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<SelectTaskCanvas>();
    }
}

} // namespace game

/*
 * Offers one task and places it in the scene when it is chosen. A press goes to the video button
 * if the row has one, and ActivateTask is then left to what that button's reward is bound to;
 * otherwise it runs directly. ActivateTask stores the choice, places the task and raises
 * OnActivated, in that order.
 */
#include "game/ui/SelectableTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/gameplay/RVZoneSaveController.h"

namespace game {

void SelectableTask::Declare(engine::Declaration<SelectableTask>& d) {
    d.Field("displayImage", &SelectableTask::displayImage);
    d.Field("adButton", &SelectableTask::adButton);
    d.Operation("OnButtonPressed", &SelectableTask::OnButtonPressed);
    d.Operation("ActivateTask", &SelectableTask::ActivateTask);
}

void SelectableTask::Initialize(ConfigurableTask& offered) {
    task = &offered;
    if (displayImage) {
        displayImage->SetSprite(offered.DisplaySprite);
    }
    if (adButton) {
        adButton->SetADLocation(offered.RVADString);
    }
}

void SelectableTask::OnButtonPressed() {
    if (!isSelectable) {
        return;
    }
    if (adButton) {
        adButton->OnButtonClicked();
    } else {
        ActivateTask();
    }
}

void SelectableTask::ActivateTask() {
    // A video that ends after the other row was chosen places nothing more.
    if (!isSelectable || !task) {
        return;
    }
    engine::Prefs::SetString(ControlKeys::CurrentTask, task->SelectionID);
    task->ClearSaveKey();
    engine::GameObject* placed = nullptr;
    if (engine::Scene* scene = GetGameObject().GetScene()) {
        placed = task->Activate(*scene);
    }
    OnActivated.Invoke();
    // The zone's camera animation starts after OnActivated because the listening screen closes in
    // response, and its closing selects the "InGame" camera. Started earlier, the animation could
    // be overridden by that. Without a scene or a zone component this step is skipped.
    if (RVZoneSaveController* zone =
            placed != nullptr ? placed->GetComponent<RVZoneSaveController>() : nullptr) {
        zone->ActivateCamAnimation();
    }
}

} // namespace game

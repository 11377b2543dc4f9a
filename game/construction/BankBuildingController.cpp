/*
 * Requests one world label for the bank, at once when the building is already finished at start,
 * otherwise on the first true from its status event. That first true also ends the subscription,
 * so later status changes spawn no second label.
 */
#include "game/construction/BankBuildingController.h"

#include "game/ui/UICanvasManager.h"
#include "game/ui/canvas/ConstructionTimerCanvas.h"

namespace game {

void BankBuildingController::Start() {
    if (!constructionBuilding) {
        return;
    }
    if (constructionBuilding->IsBuilt()) {
        OnBuilt(true);
    } else {
        builtHandle =
            constructionBuilding->OnBuiltStatusChanged.Add(this, [this](bool built) { OnBuilt(built); });
    }
}

void BankBuildingController::OnBuilt(bool status) {
    if (!status) {
        return;
    }
    // The handle is still 0 when Start calls in directly, so there is nothing to remove.
    if (constructionBuilding && builtHandle != 0) {
        constructionBuilding->OnBuiltStatusChanged.Remove(builtHandle);
    }
    builtHandle = 0;
    UICanvasManager* screens = UICanvasManager::Instance();
    if (auto* labels = screens != nullptr ? screens->GetCanvasOfType<ConstructionTimerCanvas>() : nullptr) {
        labels->SpawnBankDisplayObject(trackingTransform.Get());
    }
}

} // namespace game

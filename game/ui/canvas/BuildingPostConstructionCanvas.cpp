/*
 * Keeps the screen filled for whichever tile is selected and refills it when that tile's building
 * changes. Activate subscribes to the world manager's selection; each selected tile goes through
 * SelectionChanged, which moves a second subscription onto that tile and hands its current
 * building to Fill. Fill writes the labels and binds the upgrade buttons. Deactivate undoes both
 * subscriptions through their handles, where 0 means not subscribed.
 */
#include "game/ui/canvas/BuildingPostConstructionCanvas.h"

#include <algorithm>

#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/ui/canvas/CanvasSwitches.h"

namespace game {

void BuildingPostConstructionCanvas::Declare(engine::Declaration<BuildingPostConstructionCanvas>& d) {
    d.Inherit<PostConstructionCanvas>();
    d.Field("allBuildingUpgradeButtons", &BuildingPostConstructionCanvas::allBuildingUpgradeButtons);
    d.Field("buildingNameText", &BuildingPostConstructionCanvas::buildingNameText);
    d.Field("rentingNameText", &BuildingPostConstructionCanvas::rentingNameText);
    d.Field("exitButton", &BuildingPostConstructionCanvas::exitButton);
    d.Field("exitHand", &BuildingPostConstructionCanvas::exitHand);
}

void BuildingPostConstructionCanvas::Activate() {
    // Open at once, also while a finished building is still being revealed; the fill follows its arrival.
    PostConstructionCanvas::Activate();
    if (ConstructionWorldManager* manager = ConstructionWorldManager::Instance()) {
        // A second Activate without a Deactivate finds the handle set and adds nothing, so one
        // selection is not handled twice.
        if (selectionHandle == 0) {
            selectionHandle = manager->OnSelectedTileLocationChanged.Add(
                this, [this](ConstructionTileLocation* tile) { SelectionChanged(tile); });
        }
        // Takes up the tile that is already selected instead of waiting for the next change.
        SelectionChanged(manager->CurrentSelectedTileLocation());
    }
    isActive = true;
    OnActivationStatusChanged.Invoke(true);
}

void BuildingPostConstructionCanvas::Deactivate() {
    PostConstructionCanvas::Deactivate();
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager != nullptr && selectionHandle != 0) {
        manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
    }
    selectionHandle = 0;
    // A null tile drops the building subscription and the tile reference, so later building
    // changes no longer reach Fill.
    SelectionChanged(nullptr);
    isActive = false;
    OnActivationStatusChanged.Invoke(false);
}

void BuildingPostConstructionCanvas::SelectionChanged(ConstructionTileLocation* tile) {
    // The handle belongs to the old tile's event, so it has to be removed before the new tile is
    // stored.
    if (currentSelectedTileLocation && buildingHandle != 0) {
        currentSelectedTileLocation->OnConstructionBuildingChanged.Remove(buildingHandle);
    }
    buildingHandle = 0;
    currentSelectedTileLocation = tile;
    if (tile == nullptr) {
        return;
    }
    buildingHandle = tile->OnConstructionBuildingChanged.Add(
        this, [this](ConstructionBuildingController* building) { Fill(building); });
    Fill(tile->GetConstructionBuildingController());
}

void BuildingPostConstructionCanvas::Fill(ConstructionBuildingController* building) {
    ConstructionTileLocation* tile = currentSelectedTileLocation.Get();
    // A selected tile may have no building yet; the labels then stay as they are until the tile's
    // event brings one.
    if (building == nullptr || tile == nullptr) {
        return;
    }
    // The qualified call runs only the base class step. A plain Activate would pick the override
    // above, which leads back here through SelectionChanged without end.
    PostConstructionCanvas::Activate();
    if (auto* upgrades = building->GetGameObject().GetComponent<BuildingUpgradeController>()) {
        // The shorter list sets the bound: with 3 buttons and 5 upgrades, slots 0 to 2 are filled.
        std::size_t count = std::min(allBuildingUpgradeButtons.size(), upgrades->AllBuildingUpgrades.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (allBuildingUpgradeButtons[i]) {
                allBuildingUpgradeButtons[i]->Initialize(
                    upgrades->AllBuildingUpgrades[i].BuildingUpgrade.Get(), upgrades);
            }
        }
    }
    if (tile->Blueprint() != nullptr) {
        SetLabel(buildingNameText, tile->Blueprint()->BuildingName);
    }
    using Type = ScriptableBlueprint::BlueprintType;
    SetLabel(rentingNameText, tile->ThisBlueprintType == Type::Commercial    ? "FINDING WORKERS"
                              : tile->ThisBlueprintType == Type::Residential ? "FINDING RENTERS"
                                                                             : "--");
}

void BuildingPostConstructionCanvas::SetTutorialStatus(bool exitButtonStatus, bool exitHandStatus) {
    SetObjectActive(exitButton, exitButtonStatus);
    SetObjectActive(exitHand, exitHandStatus);
}

} // namespace game

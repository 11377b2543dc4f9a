/*
 * Fills the screen for the selected gold tile and starts its preset building on request. While
 * enabled it listens to the world manager's selection, and SelectionChanged writes the blueprint's
 * pictures, labels and lock state. It also remembers the tile in currentLocation, which is the one
 * OnPurchaseButtonPressed builds on.
 */
#include "game/ui/canvas/GoldprintActivationCanvas.h"

#include <fmt/format.h>

#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"
#include "game/construction/ConstructionWorldTutorialController.h"
#include "game/ui/canvas/CanvasSwitches.h"
#include "game/ui/canvas/ConstructionModeTutorialDisplayCanvas.h"

namespace game {

void GoldprintActivationCanvas::Declare(engine::Declaration<GoldprintActivationCanvas>& d) {
    d.Inherit<TileCanvasElement>();
    d.Field("displayBuilding", &GoldprintActivationCanvas::displayBuilding);
    d.Field("displayBuildingGoldprint", &GoldprintActivationCanvas::displayBuildingGoldprint);
    d.Field("displayName", &GoldprintActivationCanvas::displayName);
    d.Field("foundOnDay", &GoldprintActivationCanvas::foundOnDay);
    d.Field("lockedButtonParent", &GoldprintActivationCanvas::lockedButtonParent);
    d.Field("unlockedButtonParent", &GoldprintActivationCanvas::unlockedButtonParent);
    d.Field("tutorialHandAnimator", &GoldprintActivationCanvas::tutorialHandAnimator);
    d.Field("exitButton", &GoldprintActivationCanvas::exitButton);
    d.Field("allTutorialDetails", &GoldprintActivationCanvas::allTutorialDetails);
    d.Operation("OnPurchaseButtonPressed", &GoldprintActivationCanvas::OnPurchaseButtonPressed);
}

void GoldprintActivationCanvas::OnEnable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // The handle doubles as the subscribed flag, so a second enable adds no second handler.
    if (selectionHandle == 0) {
        selectionHandle = manager->OnSelectedTileLocationChanged.Add(
            this, [this](ConstructionTileLocation* tile) { SelectionChanged(tile); });
    }
    // Changes made while the screen was off were not heard, so the current selection is read
    // directly.
    SelectionChanged(manager->CurrentSelectedTileLocation());
}

void GoldprintActivationCanvas::OnDisable() {
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    if (manager != nullptr && selectionHandle != 0) {
        manager->OnSelectedTileLocationChanged.Remove(selectionHandle);
    }
    // Zeroed even when the manager is gone, so that the next OnEnable subscribes afresh.
    selectionHandle = 0;
}

void GoldprintActivationCanvas::SelectionChanged(ConstructionTileLocation* tile) {
    tileLocation = tile;
    // With no tile, or one of another type, the screen keeps its last contents and currentLocation
    // keeps the last gold tile.
    if (tile == nullptr || tile->ThisBlueprintType != ScriptableBlueprint::BlueprintType::Gold) {
        return;
    }
    if (ScriptableBlueprint* preset = tile->Blueprint()) {
        if (displayBuilding) {
            displayBuilding->SetSprite(preset->DisplaySpriteHighQuality);
        }
        if (displayBuildingGoldprint) {
            displayBuildingGoldprint->SetSprite(preset->DisplaySprite);
        }
        SetLabel(displayName, preset->BuildingName);
        // The level counts from zero and the label from one: level 0 reads "Found Day 1", level 4
        // "Found Day 5".
        SetLabel(foundOnDay, fmt::format("Found Day {0}", preset->ForceUnlockLevel + 1));
        bool unlocked = preset->IsBlueprintUnlocked();
        SetObjectActive(unlockedButtonParent, unlocked);
        SetObjectActive(lockedButtonParent, !unlocked);
        // The first entry for this blueprint wins; a blueprint without one shows no description.
        auto detail = std::find_if(
            allTutorialDetails.begin(), allTutorialDetails.end(),
            [preset](const BlueprintTutorialDetail& entry) { return entry.Blueprint.Get() == preset; });
        ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
        // While the tutorial runs its prompts guide the player; the description would clear them.
        if (detail != allTutorialDetails.end() && manager != nullptr && manager->TutorialDisplayCanvas &&
            !ConstructionWorldTutorialController::TutorialActive) {
            // Shown at the top, with the other canvases left visible and any earlier prompt
            // cleared, so descriptions do not pile up as the player moves between tiles.
            manager->TutorialDisplayCanvas->EnqueueTextPrompt(detail->DisplayString, true, false, true);
        }
    }
    // Reached without a blueprint as well; the purchase button then finds no preset and does
    // nothing.
    currentLocation = tile;
}

void GoldprintActivationCanvas::SetTutorialStatus(bool status) {
    SetObjectActive(tutorialHandAnimator, status);
    SetObjectActive(exitButton, !status);
}

void GoldprintActivationCanvas::OnPurchaseButtonPressed() {
    ScriptableBlueprint* preset = currentLocation ? currentLocation->Blueprint() : nullptr;
    // The unlock state is asked again at the press instead of relying on which button was visible
    // when the screen was filled.
    if (preset != nullptr && preset->IsBlueprintUnlocked()) {
        currentLocation->TryStartBuildingForcedBuilding(false);
    }
}

} // namespace game

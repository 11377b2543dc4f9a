/*
 * Shows the map button while the flying map is inactive, and its indicator while something can be
 * purchased. Both follow events subscribed in Awake, not OnEnable, because ActivationChanged
 * switches off this very object and must still be heard to switch it on again. A tutorial can
 * override this and keep the button hidden.
 */
#include "game/ui/canvas/MapFlyButtonController.h"

#include "engine/core/GameObject.h"
#include "game/construction/FlyingNavigationController.h"
#include "game/construction/TileSectionActivationIndicator.h"

namespace game {

void MapFlyButtonController::Awake() {
    if (navigationController) {
        navigationController->OnActivationStatusChanged.Add(
            this, [this](bool active) { ActivationChanged(active); });
    }
    purchaseableHandle = TileSectionActivationIndicator::OnNumberPurchaseableChanged.Add(
        this, [this](int number) { NumberPurchaseableChanged(number); });
}

void MapFlyButtonController::OnDestroy() {
    // The event is static and outlives this object, so the handler has to be taken off.
    TileSectionActivationIndicator::OnNumberPurchaseableChanged.Remove(purchaseableHandle);
}

void MapFlyButtonController::OnEnable() {
    if (navigationController) {
        ActivationChanged(navigationController->Active);
    }
    NumberPurchaseableChanged(TileSectionActivationIndicator::GetNumberUnlocked());
}

void MapFlyButtonController::ActivationChanged(bool mapActive) {
    if (!tutorialActive) {
        GetGameObject().SetActive(!mapActive);
    }
    // Recorded during a tutorial too, so that SetTutorial(false) can restore the visibility that
    // fits the map's latest state.
    targetState = mapActive;
}

void MapFlyButtonController::NumberPurchaseableChanged(int number) {
    if (indicatorButton) {
        indicatorButton->SetActive(number > 0);
    }
}

void MapFlyButtonController::SetTutorial(bool status) {
    tutorialActive = status;
    if (status) {
        GetGameObject().SetActive(false);
    } else {
        ActivationChanged(targetState);
    }
}

void MapFlyButtonController::OnButtonPressed() {
    if (navigationController) {
        // Hiding the button is left to ActivationChanged.
        navigationController->SetActiveStatus(true);
    }
}

void MapFlyButtonController::Declare(engine::Declaration<MapFlyButtonController>& d) {
    d.Field("navigationController", &MapFlyButtonController::navigationController);
    d.Field("indicatorButton", &MapFlyButtonController::indicatorButton);
    d.Operation("OnButtonPressed", &MapFlyButtonController::OnButtonPressed);
}

} // namespace game

/*
 * Small null-tolerant lookups that spare the screens from reaching for the registry and the player
 * themselves. Each call looks its target up afresh, so no pointer is kept between calls.
 */
#include "game/ui/UIAccess.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/CurrencyCanvas.h"
#include "game/ui/UICanvasManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game::UIAccess {

CurrencyCanvas* CurrencyBar() {
    UICanvasManager* screens = UICanvasManager::Instance();
    return screens != nullptr ? screens->GetCurrencyCanvas() : nullptr;
}

void BlockPlayerMovement(const void* owner) {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->AddMovementBlocker(owner, false);
    }
}

// Pass the same owner pointer that was given to BlockPlayerMovement, since the blocker is removed
// by that owner.
void UnblockPlayerMovement(const void* owner) {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->RemoveMovementBlocker(owner);
    }
}

engine::Vector2 ScreenPositionOf(const engine::Component& component) {
    const engine::RectTransform* rect = component.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->ScreenPosition() : CurrencyCanvas::ScreenCenter();
}

} // namespace game::UIAccess

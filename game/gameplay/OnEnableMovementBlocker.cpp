/*
 * Adds a movement blocker on enable and removes it on disable, with this object as the key both
 * times; without a current movement controller neither does anything.
 */
#include "game/gameplay/OnEnableMovementBlocker.h"

#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {
void OnEnableMovementBlocker::OnEnable() {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->AddMovementBlocker(this, false);
    }
}

void OnEnableMovementBlocker::OnDisable() {
    if (PlayerVehicleMovementController* movement = PlayerController::CurrentMovement()) {
        movement->RemoveMovementBlocker(this);
    }
}

} // namespace game

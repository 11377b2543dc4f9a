#include "game/gameplay/OnEnableMovementBlocker.h"

#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"

namespace game {
namespace {

PlayerVehicleMovementController* Movement() {
    PlayerController* player = PlayerController::Instance();
    return player != nullptr ? player->GetPlayerVehicleMovementController() : nullptr;
}

} // namespace

void OnEnableMovementBlocker::OnEnable() {
    if (PlayerVehicleMovementController* movement = Movement()) {
        movement->AddMovementBlocker(this, false);
    }
}

void OnEnableMovementBlocker::OnDisable() {
    if (PlayerVehicleMovementController* movement = Movement()) {
        movement->RemoveMovementBlocker(this);
    }
}

} // namespace game

/*
 * Keeps a structure's choice between its low-detail and full forms and makes the structure known
 * to the player's fade controller when it starts. Requests for the low-detail form can be turned
 * down, those for the full form go through.
 */
#include "game/control/DestructableStructureController.h"

#include "engine/core/Time.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {

void DestructableStructureController::Start() {
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
            fade->AddStructure(this);
        }
    }
}

void DestructableStructureController::SetEnabledStatus(bool status, bool /*instant*/, float forceHoldTime) {
    const float now = engine::Time::ScaledTime();
    // Scaled time stands still during a pause, and so does a hold: one of 5 s set at 20 refuses
    // the low-detail form until 25. A collapsed structure refuses it for good.
    if (!status && (IsBuildingDestroyed || now < holdUntil)) {
        return;
    }
    if (forceHoldTime > 0.0f) {
        holdUntil = now + forceHoldTime;
    }
    if (fullDetail != status) {
        fullDetail = status;
        ++switches;
    }
}

} // namespace game

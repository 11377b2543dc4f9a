#include "game/vehicle/VechicleGraphicsController.h"

#include "engine/core/GameObject.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {

bool VechicleGraphicsController::UnderPlayer() const {
    return GetGameObject().GetComponentInParent<PlayerController>() != nullptr;
}

void VechicleGraphicsController::Start() {
    // A display copy (the garage's) stays inert: only the driven model takes part.
    if (!UnderPlayer()) {
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
            fade->AddFadeChecker(this, additionalFadeMove);
        }
    }
}

void VechicleGraphicsController::OnDestroy() {
    if (!UnderPlayer()) {
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) {
        if (PlayerFadeController* fade = player->GetPlayerFadeController()) {
            fade->RemoveFadeChecker(this);
        }
    }
}

} // namespace game

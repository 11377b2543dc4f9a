/*
 * Puts the piece on the carried layer at start and, once it is done, withdraws it as a tutorial
 * target before telling the listeners.
 */
#include "game/construction/CleanableGroundPiece.h"

#include "engine/core/GameObject.h"
#include "game/control/PlayerTutorialController.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void CleanableGroundPiece::Start() {
    if (GetGameObject().Layer() != kCarriedLayer) {
        GetGameObject().SetLayer(kCarriedLayer);
    }
}

void CleanableGroundPiece::CompleteTutorial() {
    // Without a current tutorial only the event is raised.
    if (PlayerTutorialController* player = PlayerController::CurrentTutorial()) {
        player->DequeueArrowTarget(this);
    }
    OnCompleted.Invoke(this);
}

} // namespace game

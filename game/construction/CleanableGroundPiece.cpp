#include "game/construction/CleanableGroundPiece.h"

#include "engine/core/GameObject.h"
#include "game/construction/ConstructionPlayer.h"

namespace game {

void CleanableGroundPiece::Start() {
    if (GetGameObject().Layer() != kCarriedLayer) {
        GetGameObject().SetLayer(kCarriedLayer);
    }
}

void CleanableGroundPiece::CompleteTutorial() {
    if (ConstructionPlayer* player = ConstructionPlayer::Instance()) {
        player->DequeueArrowTarget(this);
    }
    OnCompleted.Invoke(this);
}

} // namespace game

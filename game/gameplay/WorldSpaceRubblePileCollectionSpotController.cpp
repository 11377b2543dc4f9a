/*
 * Loads a world pile into the vehicle's cargo while the vehicle stays in the trigger, spaced by
 * kCheckInterval.
 */
#include "game/gameplay/WorldSpaceRubblePileCollectionSpotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerResourceController.h"

namespace game {

void WorldSpaceRubblePileCollectionSpotController::OnTriggerStay(engine::Collider& other) {
    const float now = engine::Time::ScaledTime();
    if (now <= lastTimeCheck + kCheckInterval) {
        return;
    }
    PlayerController* player = PlayerController::OfBody(other.AttachedRigidbody());
    PlayerResourceController* cargo = player != nullptr ? player->GetPlayerResourceController() : nullptr;
    if (cargo == nullptr) {
        return;
    }
    cargo->CollectPile(pile.Get());
    // Stamped only after a load, so bodies without cargo do not use up the interval; a load at
    // 10.0 s blocks others through 10.5 s.
    lastTimeCheck = now;
}

} // namespace game

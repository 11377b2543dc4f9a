/*
 * Runs a countdown that places one drone at a time at a marked spot ahead of the player. Start
 * hides the markers, whose positions are still read later, and arms the first wait. Update counts
 * down while no drone exists, then TrySpawn asks PickSpot for a place.
 */
#include "game/vehicle/CashDroneSpawnController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/vehicle/PlayerController.h"

namespace game {

void CashDroneSpawnController::Declare(engine::Declaration<CashDroneSpawnController>& d) {
    d.Required("droneObject", &CashDroneSpawnController::droneObject);
    d.Field("moneyDroneSpawnPositions", &CashDroneSpawnController::moneyDroneSpawnPositions);
    d.Operation("GroundSpawnPositions", &CashDroneSpawnController::GroundSpawnPositions);
}

void CashDroneSpawnController::Start() {
    for (const engine::Ref<engine::Transform>& spot : moneyDroneSpawnPositions) {
        if (spot) {
            spot->GetGameObject().SetActive(false);
        }
    }
    droneSpawnDelay = Delay;
    isActive = GameManager::LevelOnCurrent() > 0;
}

void CashDroneSpawnController::Update() {
    if (!isActive || currentDrone) {
        return;
    }
    if (droneSpawnDelay > 0.0f) {
        droneSpawnDelay -= engine::Time::DeltaTime();
        return;
    }
    // The short retry is set first and TrySpawn replaces it with the long wait only on success, so
    // each early return there means another attempt in 2 s. The long wait begins to run once the
    // drone is gone.
    droneSpawnDelay = DelayRetry;
    TrySpawn();
}

// For a player at the origin, a spot at z 4 is too close and one at x 12 too far aside. Of spots
// at (9, 0, 20) and (0, 0, 15), the second wins with distance 15 against about 21.9.
engine::Transform* CashDroneSpawnController::PickSpot(engine::Vector3 player) const {
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<engine::Transform>& held : moneyDroneSpawnPositions) {
        engine::Transform* spot = held.Get();
        if (spot == nullptr) {
            continue;
        }
        const engine::Vector3 at = spot->Position();
        const float distance = (at - player).Magnitude();
        if (at.z <= player.z || distance <= kMinDistance || std::abs(at.x - player.x) >= kMaxSideOffset) {
            continue;
        }
        // Strictly nearer only, so ties keep the earlier spot.
        if (best == nullptr || distance < bestDistance) {
            best = spot;
            bestDistance = distance;
        }
    }
    return best;
}

void CashDroneSpawnController::GroundSpawnPositions() {
    for (const engine::Ref<engine::Transform>& spot : moneyDroneSpawnPositions) {
        if (spot) {
            engine::Vector3 at = spot->Position();
            at.y = 0.0f;
            spot->SetPosition(at);
        }
    }
}

void CashDroneSpawnController::TrySpawn() {
    const PlayerController* player = PlayerController::Instance();
    const engine::Template* drone = droneObject.Get();
    if (player == nullptr || drone == nullptr) {
        // A missing drone template cannot mend itself, so spawning stops after one error; a
        // missing player merely waits for the retry.
        if (drone == nullptr) {
            engine::Log::Error("CashDroneSpawnController '" + Name() + "' has no drone");
            isActive = false;
        }
        return;
    }
    engine::Transform* spot = PickSpot(player->GetTransform().Position());
    if (spot == nullptr) {
        return;
    }
    currentDrone = engine::Instantiate(*drone, spot->Position(), engine::Quaternion::Identity());
    droneSpawnDelay = DelayLong;
}

} // namespace game

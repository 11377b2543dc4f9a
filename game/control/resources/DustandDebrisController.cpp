/*
 * Restarts a countdown on each spawn and deactivates the object once Update has run it down.
 */
#include "game/control/resources/DustandDebrisController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void DustandDebrisController::OnObjectSpawn() {
    if (engine::ParticleSystem* system = dust.Get()) {
        system->Play(true);
    }
    if (engine::ParticleSystem* system = debris.Get()) {
        system->Play(true);
    }
    aliveTimer = kAliveSeconds;
    GetTransform().SetParent(nullptr, true);
}

void DustandDebrisController::Update() {
    // The frame that takes the timer to zero or below still returns; deactivation follows on the
    // next Update.
    if (aliveTimer > 0.0f) {
        aliveTimer -= engine::Time::DeltaTime();
        return;
    }
    GetGameObject().SetActive(false);
}

} // namespace game

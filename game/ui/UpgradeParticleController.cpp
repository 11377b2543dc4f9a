/*
 * Plays a purchase burst each time the watched upgrade raises its level event, whatever the new
 * level.
 */
#include "game/ui/UpgradeParticleController.h"

#include "engine/core/GameObject.h"

namespace game {

void UpgradeParticleController::Awake() {
    purchaseParticles = GetGameObject().GetComponent<engine::UIParticleSystem>();
}

void UpgradeParticleController::Start() {
    if (ScriptableUpgrade* watched = upgrade.Get()) {
        // Remembered so that OnDestroy removes the handle from the upgrade it was added to, even
        // if the public field has changed since.
        subscribed = watched;
        levelHandle = watched->OnLevelChanged.Add(this, [this](ScriptableUpgrade*, int) {
            if (engine::UIParticleSystem* burst = purchaseParticles.Get()) {
                burst->Play();
            }
        });
    }
}

void UpgradeParticleController::OnDestroy() {
    if (ScriptableUpgrade* watched = subscribed.Get()) {
        watched->OnLevelChanged.Remove(levelHandle);
    }
}

} // namespace game

/*
 * Spawns a button for each registered powerup that becomes active, and a separate magnet offer.
 * Registration subscribes to the powerup, and both that event and direct calls end in
 * TryActivatePowerup, which refuses a second button.
 */
#include "game/ui/UpgradeRVCanvas.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "game/control/ScriptablePowerup.h"

namespace game {

void UpgradeRVCanvas::Declare(engine::Declaration<UpgradeRVCanvas>& d) {
    d.Inherit<UICanvasElement>();
    d.Field("spawnTransform", &UpgradeRVCanvas::spawnTransform);
    d.Field("magnetPrefab", &UpgradeRVCanvas::magnetPrefab);
}

void UpgradeRVCanvas::Awake() {
    PowerupOfferPanel::SetCurrent(this);
}

void UpgradeRVCanvas::OnDestroy() {
    // Each handle is paired with its powerup, because the callbacks capture this and must not
    // outlive the panel.
    for (auto& [powerup, handle] : allPowerups) {
        if (powerup) {
            powerup->OnActiveStatusChanged.Remove(handle);
        }
    }
    allPowerups.clear();
}

void UpgradeRVCanvas::AddPowerup(ScriptablePowerup& powerup) {
    allPowerups.emplace_back(&powerup,
                             powerup.OnActiveStatusChanged.Add([this](bool active, ScriptablePowerup* p) {
                                 if (active && !forceNoActivation && p != nullptr) {
                                     TryActivatePowerup(*p);
                                 }
                             }));
    // The event reports only later changes, so a powerup that is already active is handled here.
    if (powerup.Active && !forceNoActivation) {
        TryActivatePowerup(powerup);
    }
}

void UpgradeRVCanvas::TryActivatePowerup(ScriptablePowerup& powerup) {
    // Entries whose button is gone are dropped first; otherwise a powerup shown once would count
    // as shown and get no new button.
    std::erase_if(powerupActives, [](const PowerupActive& entry) { return !entry.AttachedGameObject; });
    const bool shown =
        std::any_of(powerupActives.begin(), powerupActives.end(),
                    [&powerup](const PowerupActive& entry) { return entry.Powerup == &powerup; });
    if (shown || !powerup.PowerupPrefab) {
        return;
    }
    engine::GameObject* button = engine::Instantiate(*powerup.PowerupPrefab, spawnTransform.Get());
    powerupActives.push_back({&powerup, button});
}

void UpgradeRVCanvas::SpawnMagnetPowerup() {
    if (magnetPowerupCurrent || !magnetPrefab) {
        return;
    }
    magnetPowerupCurrent = engine::Instantiate(*magnetPrefab, spawnTransform.Get());
}

} // namespace game

/*
 * Links a ground pad and the garage screen in both directions: the pad's activation opens and
 * closes the upgrade canvas, while the screen's lock state and exit press are passed back to the
 * pad. Start looks up the objects and connects their events. Separately, it follows the power
 * upgrade until its first level change, which completes the tutorial step.
 */
#include "game/vehicle/WorldUpgradeTrigger.h"

#include "game/control/CurrencyManager.h"
#include "game/control/IGameScreens.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerUpgradeController.h"

namespace game {

void WorldUpgradeTrigger::Start() {
    player = PlayerController::Instance();
    // The power upgrade is reached through the player, so without a player or its upgrade
    // controller powerUpgrade stays empty and the tutorial part below is skipped.
    if (PlayerController* root = player.Get()) {
        if (PlayerUpgradeController* upgrades = root->GetComponent<PlayerUpgradeController>()) {
            powerUpgrade = upgrades->PowerUpgrade;
        }
    }
    attachedTrigger = GetGameObject().GetComponent<WorldGroundPlayerTrigger>();
    if (ScriptableUpgrade* power = powerUpgrade.Get()) {
        // A level of 1 or more means the step was done earlier and nothing is subscribed; at level
        // 0 the station waits for Upgraded.
        isTutorialCompleted = power->GetUpgradeLevel() > 0;
        if (!isTutorialCompleted) {
            upgradedHandle = power->OnLevelChanged.Add(
                this, [this](ScriptableUpgrade* upgrade, int level) { Upgraded(upgrade, level); });
        }
    }
    IGameScreens* screens = IGameScreens::Current();
    garage = screens != nullptr ? screens->GarageScreen() : nullptr;
    if (IGarageScreen* screen = garage.Get()) {
        screen->OnExitPressed().Add(this, [this] { ClearColliders(); });
        screen->OnLockedStatusChanged().Add(this, [this](bool locked) { LockedStatusChanged(locked); });
        if (WorldGroundPlayerTrigger* pad = attachedTrigger.Get()) {
            // The event only reports later changes, so the current lock state has to be copied
            // once here.
            pad->IsLocked = screen->IsLocked();
        }
    }
    // Kept outside the garage block, so the pad still drives the canvas when there is no garage
    // screen.
    if (WorldGroundPlayerTrigger* pad = attachedTrigger.Get()) {
        pad->OnActivationStatusChanged.Add(this, [this](bool status) { ActivationStatusChanged(status); });
    }
}

void WorldUpgradeTrigger::OnDestroy() {
    // A handle of 0 means there is nothing to remove, either because Start never subscribed or
    // because Upgraded has already done so.
    if (ScriptableUpgrade* power = powerUpgrade.Get(); power != nullptr && upgradedHandle != 0) {
        power->OnLevelChanged.Remove(upgradedHandle);
    }
    upgradedHandle = 0;
}

void WorldUpgradeTrigger::ActivationStatusChanged(bool status) {
    if (IGameScreens* screens = IGameScreens::Current()) {
        if (status) {
            screens->ActivateCanvas(GameScreen::UpgradeVehicle);
        } else {
            screens->DeactivateCanvas(GameScreen::UpgradeVehicle);
        }
    }
    RefreshWrenches();
}

void WorldUpgradeTrigger::LockedStatusChanged(bool locked) {
    if (WorldGroundPlayerTrigger* pad = attachedTrigger.Get()) {
        pad->IsLocked = locked;
    }
}

void WorldUpgradeTrigger::ClearColliders() {
    RefreshWrenches();
    if (WorldGroundPlayerTrigger* pad = attachedTrigger.Get()) {
        pad->ClearColliders();
    }
}

// Runs once, since it removes its own subscription first. The new level is not looked at.
// Completion is raised only while the tutorial step is active, but the step is marked completed
// either way, and only after the listeners have run.
void WorldUpgradeTrigger::Upgraded(ScriptableUpgrade* upgrade, int) {
    if (upgrade != nullptr) {
        upgrade->OnLevelChanged.Remove(upgradedHandle);
    }
    upgradedHandle = 0;
    if (isTutorialActive) {
        onTutorialCompleted.Invoke(this);
    }
    isTutorialCompleted = true;
}

void WorldUpgradeTrigger::RefreshWrenches() {
    if (CurrencyManager* currencies = CurrencyManager::Instance()) {
        if (ScriptableCurrency* wrenches = currencies->Wrenches.Get()) {
            wrenches->FireEmptyEvent();
        }
    }
}

} // namespace game

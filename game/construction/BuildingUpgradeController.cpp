/*
 * Puts the model into its unbought state at start, replays the purchases already stored, and then
 * waits for the rest through each upgrade's event. Stored and new purchases both go through
 * OnUnlockedBuildingUpgrade, which raises the count and switches the parts. The flag
 * hasInitialized is set last, so a replayed purchase does not bounce the tile.
 */
#include "game/construction/BuildingUpgradeController.h"

#include "engine/scene/Instantiate.h"
#include "game/construction/ConstructionTileLocation.h"
#include "game/construction/ConstructionWorldManager.h"

namespace game {

void BuildingUpgradeController::Start() {
    // The whole model is reset before any upgrade is applied. Resetting entry by entry inside the
    // second loop could undo parts that an earlier bought upgrade had just switched.
    for (const BuildingUpgradeDetails& details : AllBuildingUpgrades) {
        for (const engine::Ref<engine::GameObject>& object : details.ActivationObjects) {
            if (object) {
                object->SetActive(false);
            }
        }
        for (const engine::Ref<engine::GameObject>& object : details.DeactivationObjects) {
            if (object) {
                object->SetActive(true);
            }
        }
    }
    // One slot per upgrade, all 0, must exist before the loop below, since StopListening finds an
    // upgrade's handle by the same index.
    unlockHandles.assign(AllBuildingUpgrades.size(), 0);
    for (std::size_t i = 0; i < AllBuildingUpgrades.size(); ++i) {
        ScriptableBuildingUpgrade* upgrade = AllBuildingUpgrades[i].BuildingUpgrade.Get();
        if (upgrade == nullptr) {
            continue;
        }
        // A building placed at load is built already, so its stored purchases apply here; one still rising
        // on a site listens for them.
        if (upgrade->IsUnlocked(*this)) {
            OnUnlockedBuildingUpgrade(upgrade, this);
        } else {
            unlockHandles[i] = upgrade->OnUnlocked.Add(
                this, [this](ScriptableBuildingUpgrade* bought, BuildingUpgradeController* building) {
                    OnUnlockedBuildingUpgrade(bought, building);
                });
        }
    }
    hasInitialized = true;
}

// Each accepted call adds one and tells the listeners, so two stored purchases at start raise the
// count event with 1 and then with 2.
void BuildingUpgradeController::OnUnlockedBuildingUpgrade(ScriptableBuildingUpgrade* upgrade,
                                                          BuildingUpgradeController* controller) {
    // The asset's event reaches every building that offers it.
    if (controller != this || upgrade == nullptr) {
        return;
    }
    // An upgrade counts once per building, so its subscription ends with the purchase. During the
    // replay in Start the slot is still 0 and this does nothing.
    StopListening(upgrade);
    SetPowerUpLevelNumber(powerUpLevelNumber + 1);
    ConstructionTileLocation* tile = buildingController ? buildingController->CurrentTile() : nullptr;
    if (hasInitialized && tile != nullptr) {
        tile->OnUpgradeTile();
    }
    ConstructionWorldManager* manager = ConstructionWorldManager::Instance();
    engine::Template* burst = manager != nullptr ? manager->UpgradeEffectPrefab.Get() : nullptr;
    // The search goes on after a match, so an upgrade listed in several entries switches the parts
    // of all of them.
    for (const BuildingUpgradeDetails& details : AllBuildingUpgrades) {
        if (details.BuildingUpgrade.Get() != upgrade) {
            continue;
        }
        for (const engine::Ref<engine::GameObject>& object : details.ActivationObjects) {
            if (!object) {
                continue;
            }
            object->SetActive(true);
            // The burst does not depend on hasInitialized, so it also appears for purchases
            // replayed at start.
            if (burst != nullptr) {
                engine::Instantiate(*burst, object->GetTransform().Position(),
                                    engine::Quaternion::Identity());
            }
        }
        for (const engine::Ref<engine::GameObject>& object : details.DeactivationObjects) {
            if (object) {
                object->SetActive(false);
            }
        }
    }
}

void BuildingUpgradeController::StopListening(ScriptableBuildingUpgrade* upgrade) {
    for (std::size_t i = 0; i < unlockHandles.size() && i < AllBuildingUpgrades.size(); ++i) {
        if (AllBuildingUpgrades[i].BuildingUpgrade.Get() == upgrade && unlockHandles[i] != 0) {
            upgrade->OnUnlocked.Remove(unlockHandles[i]);
            unlockHandles[i] = 0;
        }
    }
}

void BuildingUpgradeController::SetPowerUpLevelNumber(int number) {
    powerUpLevelNumber = number;
    OnPowerUpLevelNumberChanged.Invoke(number);
}

// The handlers capture this building while the events belong to the upgrade assets, so handles
// still open must be removed before the building goes.
void BuildingUpgradeController::OnDestroy() {
    for (const BuildingUpgradeDetails& details : AllBuildingUpgrades) {
        if (details.BuildingUpgrade) {
            StopListening(details.BuildingUpgrade.Get());
        }
    }
}

} // namespace game

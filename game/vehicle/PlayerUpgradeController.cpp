/*
 * Links upgrade levels to the looks, animation and sound of the player's vehicle, and moves
 * granted power levels into a lasting preference. Start builds the upgrade list and subscribes to
 * each entry, to the level win and to vehicle model changes. A changed level then updates the
 * present model through OnUpgrade, while a new model gets the whole list again through
 * ReapplyUpgradeLevels. The handle list runs parallel to the upgrade list, and OnDestroy relies on
 * that.
 */
#include "game/vehicle/PlayerUpgradeController.h"

#include "engine/prefs/Prefs.h"
#include "game/control/ControlKeys.h"
#include "game/control/GameManager.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/VechicleGraphicsController.h"

namespace game {

void PlayerUpgradeController::UpgradeDetails::Declare(engine::Declaration<UpgradeDetails>& d) {
    d.Field("ActiveObject", &UpgradeDetails::ActiveObject);
    d.Field("useLevelRange", &UpgradeDetails::useLevelRange);
    d.Field("activeLevel", &UpgradeDetails::activeLevel);
    d.Field("activeRange", &UpgradeDetails::activeRange);
}

// A range from 2 to 5 holds for 2, 3 and 4, so a following range can start at 5 without both being
// on.
bool PlayerUpgradeController::UpgradeDetails::IsInActiveRange(int level) const {
    return useLevelRange ? (activeRange.x <= level && level < activeRange.y) : level == activeLevel;
}

void PlayerUpgradeController::UpgradeDetails::SetActive(bool status) {
    // The status starts as false, so without the second test a first call with false would be
    // skipped and a part switched on in the model would stay visible.
    if (status == currentStatus && hasInitialized) {
        return;
    }
    currentStatus = status;
    hasInitialized = true;
    if (engine::GameObject* object = ActiveObject.Get();
        object != nullptr && object->ActiveSelf() != status) {
        object->SetActive(status);
    }
}

void PlayerUpgradeController::Declare(engine::Declaration<PlayerUpgradeController>& d) {
    d.Field("PowerUpgrade", &PlayerUpgradeController::PowerUpgrade);
    d.Field("upgradeSoundWrapper", &PlayerUpgradeController::upgradeSoundWrapper);
}

void PlayerUpgradeController::Start() {
    allUpgrades = {PowerUpgrade};
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        const std::vector<engine::Ref<ScriptableUpgrade>> vehicles = roster->GetAllUpgrades(false);
        allUpgrades.insert(allUpgrades.end(), vehicles.begin(), vehicles.end());
        allUpgradesActive = roster->GetAllUpgrades(true);
    }
    for (const engine::Ref<ScriptableUpgrade>& entry : allUpgrades) {
        ScriptableUpgrade* upgrade = entry.Get();
        // An empty entry stores 0 to keep handle i beside upgrade i; leaving it out would make
        // OnDestroy remove the wrong handles.
        upgradeHandles.push_back(
            upgrade != nullptr
                ? upgrade->OnLevelChanged.Add(
                      this, [this](ScriptableUpgrade* changed, int level) { OnUpgrade(changed, level); })
                : 0);
    }
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->OnLevelWin.Add(this, [this] { ApplyUpgradeLevel(); });
    }
    if (PlayerController* player = PlayerController::Instance()) {
        graphicHandle = player->OnVehicleGraphicChanged.Add(
            this, [this](VechicleGraphicsController*) { ReapplyUpgradeLevels(); });
    }
    // Covers a model that was in place before the subscription above. If there is none yet, the
    // call does nothing and the model change event brings it back.
    ReapplyUpgradeLevels();
}

void PlayerUpgradeController::ReapplyUpgradeLevels() {
    const PlayerController* player = PlayerController::Instance();
    VechicleGraphicsController* model = player != nullptr ? player->GetVechicleGraphicsController() : nullptr;
    if (model == nullptr) {
        return;
    }
    for (const engine::Ref<ScriptableUpgrade>& upgrade : allUpgrades) {
        model->TrySetUpgrade(upgrade.Get());
    }
}

void PlayerUpgradeController::OnDestroy() {
    // Checking both sizes covers a destroy before Start, when the lists are still empty.
    for (std::size_t i = 0; i < allUpgrades.size() && i < upgradeHandles.size(); ++i) {
        if (ScriptableUpgrade* upgrade = allUpgrades[i].Get()) {
            upgrade->OnLevelChanged.Remove(upgradeHandles[i]);
        }
    }
    upgradeHandles.clear();
    if (PlayerController* player = PlayerController::Instance()) {
        player->OnVehicleGraphicChanged.Remove(graphicHandle);
    }
}

// The level is not needed, as the model is handed the upgrade itself. Animation, sound and looks
// are each guarded on their own, so a missing one does not hold back the others.
void PlayerUpgradeController::OnUpgrade(ScriptableUpgrade* upgrade, int) {
    PlayerController* player = PlayerController::Instance();
    if (PlayerAnimationController* animation =
            player != nullptr ? player->GetPlayerAnimationController() : nullptr;
        animation != nullptr && upgrade != nullptr) {
        animation->AnimationTrigger(upgrade->UpgradeAnimationString);
    }
    if (engine::AudioSource* sound = upgradeSoundWrapper.Get()) {
        sound->Play();
    }
    if (VechicleGraphicsController* model =
            player != nullptr ? player->GetVechicleGraphicsController() : nullptr) {
        model->TrySetUpgrade(upgrade);
    }
}

// With 3 levels locked and 2 added, the locked value becomes 5 and the added key is deleted.
// Without the deletion, the next win would count the same 2 again. With nothing added, the locked
// value is rewritten unchanged.
void PlayerUpgradeController::ApplyUpgradeLevel() {
    const int added = engine::Prefs::GetInt(ControlKeys::AdditionalPowerAdded, 0);
    engine::Prefs::SetInt(ControlKeys::LockedAdditionalPower,
                          engine::Prefs::GetInt(ControlKeys::LockedAdditionalPower, 0) + added);
    engine::Prefs::DeleteKey(ControlKeys::AdditionalPowerAdded);
    engine::Prefs::Save();
}

} // namespace game

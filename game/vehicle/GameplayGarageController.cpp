/*
 * Keeps a garage's door state and the one vehicle model on show. CheckUnlocked puts a garage
 * opened earlier straight into its open pose, while SetActivationStatus starts the unlock on one
 * not opened before, whose clips then call OnGarageOpened and OnGarageDoorOpened.
 * SetSelectedVehicle shows a model only once garageOpen is set; until then the choice waits in
 * delaySetVehicle. The static list of garages serves the search for the one nearest to the player.
 */
#include "game/vehicle/GameplayGarageController.h"

#include "engine/core/ProcessStateRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/UnlockableVehicleDisplay.h"

namespace game {

namespace {

// Exists for its initializer, which registers Reset while the program's statics are set up.
const bool gameplayGarageControllerRegistered =
    engine::ProcessStateRegistry::Register("Garages", &GameplayGarageController::Reset);

// Both are needed: with the roster unlocked but the door never opened by its animation this is
// still false, so that the animation can play.
bool GarageUnlockedForGood() {
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    return roster != nullptr && roster->IsGarageUnlocked() &&
           engine::Prefs::GetInt(GameplayGarageController::ShowGarageKey, 0) == 1;
}

} // namespace

void GameplayGarageController::Declare(engine::Declaration<GameplayGarageController>& d) {
    d.Field("anim", &GameplayGarageController::anim);
    d.Field("virtualCamera", &GameplayGarageController::virtualCamera);
    d.Field("spawnTransform", &GameplayGarageController::spawnTransform);
    d.Field("animationParent", &GameplayGarageController::animationParent);
    d.Field("vehicleAnim", &GameplayGarageController::vehicleAnim);
    d.Field("spawnSystem", &GameplayGarageController::spawnSystem);
    // The clips call these two by name, so the strings have to match the events set in them.
    d.Operation("OnGarageOpened", &GameplayGarageController::OnGarageOpened);
    d.Operation("OnGarageDoorOpened", &GameplayGarageController::OnGarageDoorOpened);
}

void GameplayGarageController::Awake() {
    garages.push_back(this);
    if (engine::Transform* spawn = spawnTransform.Get()) {
        // The spawn point is moved for each vehicle shown, so its first position is kept as the
        // base.
        startingPosition = spawn->Position();
    }
}

void GameplayGarageController::OnEnable() {
    CheckUnlocked();
}

void GameplayGarageController::Start() {
    CheckUnlocked();
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        vehicleHandle = roster->OnVehicleChanged.Add(
            this, [this](ScriptableVehicle* vehicle) { SetSelectedVehicle(vehicle); });
    }
}

void GameplayGarageController::OnDestroy() {
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
        roster != nullptr && vehicleHandle != 0) {
        roster->OnVehicleChanged.Remove(vehicleHandle);
    }
}

void GameplayGarageController::CheckUnlocked() {
    // While hasInitialized is false, SetLockedStatus jumps to the end of the unlock. The flag has
    // to be true again on leaving, or a later unlock would skip its animation.
    hasInitialized = false;
    if (GarageUnlockedForGood()) {
        UnlockGarage();
    }
    hasInitialized = true;
}

GameplayGarageController* GameplayGarageController::GetNearestGarageToPlayer() {
    // Runs from the back, so an erase shifts only entries already visited; with an empty list the
    // test fails before i is used.
    for (std::size_t i = garages.size(); i-- > 0;) {
        if (!garages[i]) {
            garages.erase(garages.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return nullptr;
    }
    const engine::Vector3 from = player->GetTransform().Position();
    GameplayGarageController* nearest = nullptr;
    float best = 0.0f;
    for (const engine::Ref<GameplayGarageController>& entry : garages) {
        const float distance = engine::Vector3::Distance(from, entry->GetTransform().Position());
        if (nearest == nullptr || distance < best) {
            nearest = entry.Get();
            best = distance;
        }
    }
    return nearest;
}

void GameplayGarageController::SetActivationStatus(bool status) {
    if (engine::VirtualCamera* camera = virtualCamera.Get()) {
        camera->SetEnabled(status);
    }
    // Stored even with the door closed, since SetSelectedVehicle turns a vehicle away while this
    // is false.
    active = status;
    if (engine::Animator* animator = anim.Get(); animator != nullptr && garageOpen) {
        animator->SetBool("Active", status);
    }
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    if (status && roster != nullptr && roster->IsGarageUnlocked()) {
        SetLockedStatus(false);
    }
}

void GameplayGarageController::UnlockGarage() {
    SetLockedStatus(false);
}

void GameplayGarageController::SetLockedStatus(bool locked) {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Locked", locked);
    }
    isUnlocked = !locked;
    if (!hasInitialized) {
        if (engine::Animator* animator = anim.Get()) {
            animator->Play("Unlock", engine::Animator::kBaseLayer, engine::Animator::kStateEnd);
        }
        garageOpen = true;
    }
}

void GameplayGarageController::OnGarageOpened() {
    garageOpen = true;
    if (engine::Animator* animator = anim.Get()) {
        animator->SetBool("Active", true);
    }
    // Saved when the door opens, not at the unlock: if the game ends before that, the animation
    // can play again on the next run.
    engine::Prefs::SetInt(ShowGarageKey, 1);
}

void GameplayGarageController::OnGarageDoorOpened() {
    if (ScriptableVehicle* waiting = delaySetVehicle.Get()) {
        // Relies on OnGarageOpened having come first; with garageOpen still false the vehicle
        // would only be put back to wait and then cleared below.
        SetSelectedVehicle(waiting);
    }
    delaySetVehicle = nullptr;
}

ScriptableVehicle* GameplayGarageController::CurrentSelectedVehicle() const {
    return currentSelectedVehicle.Get();
}

void GameplayGarageController::SetSelectedVehicle(ScriptableVehicle* vehicle) {
    // Null passes even when inactive, so the garage can still be emptied; while the door is closed
    // it just clears the waiting choice.
    if (vehicle != nullptr && !active) {
        return;
    }
    if (!garageOpen) {
        delaySetVehicle = vehicle;
        return;
    }
    // The same vehicle is skipped only if its model still exists; otherwise it is built again.
    if (vehicle == currentSelectedVehicle.Get() && currentVehicle) {
        return;
    }
    currentSelectedVehicle = vehicle;
    if (engine::GameObject* shown = currentVehicle.Get()) {
        engine::Object::Destroy(shown);
    }
    currentVehicle = nullptr;
    const engine::Template* model = vehicle != nullptr ? vehicle->GameplayVehicle.Get() : nullptr;
    if (model == nullptr) {
        return;
    }
    engine::GameObject* made = engine::Instantiate(*model, animationParent.Get());
    currentVehicle = made;
    if (UnlockableVehicleDisplay* display = made->GetComponent<UnlockableVehicleDisplay>()) {
        display->Initialize();
    }
    if (engine::Transform* spawn = spawnTransform.Get()) {
        // Counted from the stored base, so offsets do not add up: base height 1 and offset 0.5
        // give 1.5 at each showing.
        spawn->SetPosition(startingPosition + vehicle->SpawnOffset);
        spawn->SetLocalRotation(
            engine::Quaternion::AngleAxis(vehicle->SpawnRotationY, engine::Vector3::Up()));
    }
    made->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    const float scale = vehicle->DisplayScaleValue;
    made->GetTransform().SetLocalScale({scale, scale, scale});
    if (engine::Animator* animator = vehicleAnim.Get()) {
        animator->Play("Spawn", engine::Animator::kBaseLayer, 0.0f);
    }
    if (engine::ParticleSystem* burst = spawnSystem.Get()) {
        burst->Play(true);
    }
}

} // namespace game

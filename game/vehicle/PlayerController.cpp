#include "game/vehicle/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/PlayerDestructionController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/VechicleGraphicsController.h"

namespace game {

namespace {

/// Seconds of play the wrecking ball lasts.
constexpr float kWreckingBallSeconds = 25.0f;

} // namespace

void PlayerController::Declare(engine::Declaration<PlayerController>& d) {
    d.Field("wreckingBallPowerup", &PlayerController::wreckingBallPowerup);
    d.Field("unlimitedPowerPowerup", &PlayerController::unlimitedPowerPowerup);
    d.Field("wreckingBallObject", &PlayerController::wreckingBallObject);
    d.Field("activeVehicle", &PlayerController::activeVehicle);
}

void PlayerController::Awake() {
    if (!CreateSingleton()) {
        return;
    }
    engine::GameObject& self = GetGameObject();
    input_ = self.GetComponent<PlayerInputController>();
    movement_ = self.GetComponent<PlayerVehicleMovementController>();
    destruction_ = self.GetComponent<PlayerDestructionController>();
    animation_ = self.GetComponent<PlayerAnimationController>();
    fade_ = self.GetComponent<PlayerFadeController>();
    interaction_ = self.GetComponent<PlayerInteractionController>();
    tutorial_ = self.GetComponent<PlayerTutorialController>();
    model_ = self.GetComponentInChildren<VechicleGraphicsController>(true);
}

void PlayerController::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->IsConstructionZone) {
        return;
    }
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        wreckingBallHandle_ =
            powerup->OnActiveStatusChanged.Add(this, [this](bool active, ScriptablePowerup* changed) {
                OnWreckingBallPowerupActiveStatusChanged(active, changed);
            });
        powerup->EndThisPowerup();
    }
    if (ScriptablePowerup* powerup = unlimitedPowerPowerup.Get()) {
        powerup->EndThisPowerup();
    }
    if (model_.Get() == nullptr && activeVehicle.Get() != nullptr) {
        SpawnSetVehicle(activeVehicle.Get());
    }
}

void PlayerController::OnDestroy() {
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(wreckingBallHandle_);
    }
}

void PlayerController::SetVehicle(ScriptableVehicle* vehicle) {
    if (vehicle == nullptr) {
        return;
    }
    const ScriptablePowerup* powerup = wreckingBallPowerup.Get();
    const bool wreckingBallActive = powerup != nullptr && powerup->Active;
    if (!wreckingBallActive && vehicle->GameplayVehicle.Get() != activeVehicle.Get()) {
        SpawnSetVehicle(vehicle->GameplayVehicle.Get());
    }
    activeVehicle = vehicle->GameplayVehicle;
    if (PlayerDestructionController* destruction = destruction_.Get()) {
        destruction->SetVehiclePower(vehicle->PowerValue01);
    }
}

void PlayerController::OnWreckingBallPowerupActiveStatusChanged(bool active, ScriptablePowerup* /*powerup*/) {
    if (active == wreckingBall_) {
        return;
    }
    wreckingBall_ = active;
    SpawnSetVehicle(active ? wreckingBallObject.Get() : activeVehicle.Get());
    if (PlayerVehicleMovementController* movement = movement_.Get()) {
        movement->IsWreckingBall = active;
    }
}

void PlayerController::ActivateWreckingBall() {
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerup->ActivateThisUpgrade(kWreckingBallSeconds);
    }
    if (ScriptablePowerup* powerup = unlimitedPowerPowerup.Get()) {
        powerup->ActivateThisUpgrade(kWreckingBallSeconds);
    }
}

void PlayerController::SpawnSetVehicle(const engine::Template* model) {
    if (VechicleGraphicsController* old = model_.Get()) {
        engine::Object::Destroy(&old->GetGameObject());
    }
    model_ = nullptr;
    if (model == nullptr) {
        return;
    }
    engine::GameObject* made = engine::Instantiate(*model, &GetTransform());
    VechicleGraphicsController* graphics =
        made != nullptr ? made->GetComponent<VechicleGraphicsController>() : nullptr;
    model_ = graphics;
    if (graphics == nullptr) {
        return;
    }
    if (PlayerVehicleMovementController* movement = movement_.Get()) {
        movement->BaseMovementSpeed = graphics->BaseMovementSpeed;
        movement->MaxMovementSpeed = graphics->MaxMovementSpeed;
        movement->MaxRotationSpeed = graphics->RotationSpeed;
    }
    OnVehicleGraphicChanged.Invoke(graphics);
}

} // namespace game

/*
 * Ties the player's components together and owns the vehicle model beneath it. Awake caches the
 * siblings and registers the player with the structures; Start then follows the powerups and the
 * vehicle roster. A vehicle choice and the wrecking ball both lead to SpawnSetVehicle, which
 * replaces the model, its speeds and its piles and rehomes the cargo before telling listeners. The
 * remaining methods answer structures from the cached siblings and fall back to zero, false or no
 * action when one is missing.
 */
#include "game/vehicle/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/control/GameManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/CashAddUp.h"
#include "game/gameplay/GrinderDropoff.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/PlayerDestructionController.h"
#include "game/vehicle/PlayerFadeController.h"
#include "game/vehicle/PlayerInputController.h"
#include "game/vehicle/PlayerInteractionController.h"
#include "game/vehicle/PlayerResourceController.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/ScriptableVehicle.h"
#include "game/vehicle/VechicleGraphicsController.h"

namespace game {

namespace {

/// Seconds of play the wrecking ball lasts.
constexpr float kWreckingBallSeconds = 25.0f;

} // namespace

// Awake and Start read these references, so they have to be filled before either runs.
void PlayerController::Declare(engine::Declaration<PlayerController>& d) {
    d.Field("wreckingBallPowerup", &PlayerController::wreckingBallPowerup);
    d.Field("unlimitedPowerPowerup", &PlayerController::unlimitedPowerPowerup);
    d.Field("wreckingBallObject", &PlayerController::wreckingBallObject);
    d.Field("activeVehicle", &PlayerController::activeVehicle);
}

PlayerVehicleMovementController* PlayerController::CurrentMovement() {
    PlayerController* player = Instance();
    return player != nullptr ? player->GetPlayerVehicleMovementController() : nullptr;
}

PlayerTutorialController* PlayerController::CurrentTutorial() {
    PlayerController* player = Instance();
    return player != nullptr ? player->GetPlayerTutorialController() : nullptr;
}

// Looks only at the object that carries the body, so a body on a child object gives null unless
// that child has the component itself.
PlayerController* PlayerController::OfBody(const engine::Rigidbody* body) {
    return body != nullptr ? body->GetGameObject().GetComponent<PlayerController>() : nullptr;
}

void PlayerController::Awake() {
    // When this instance does not become the singleton, it caches no siblings, adds no handlers
    // here and does not replace the structures' current player.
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
    resources_ = self.GetComponent<PlayerResourceController>();
    tutorial_ = self.GetComponent<PlayerTutorialController>();
    upgrades_ = self.GetComponent<PlayerUpgradeController>();
    cashAddUp_ = self.GetComponentInChildren<CashAddUp>(true);
    model_ = self.GetComponentInChildren<VechicleGraphicsController>(true);
    // Kept in its own reference so that OnDestroy can take the handler off without going through
    // the upgrade controller.
    if (PlayerUpgradeController* upgrades = upgrades_.Get()) {
        powerUpgrade_ = upgrades->PowerUpgrade;
    }
    // The upgrade level and the unlimited power powerup are forwarded to the same event, since
    // structures read both through PowerLevel and IsMaxPowerActive.
    if (ScriptableUpgrade* power = powerUpgrade_.Get()) {
        powerLevelHandle_ = power->OnLevelChanged.Add(
            this, [this](ScriptableUpgrade*, int) { StructurePlayer::OnPowerLevelChanged.Invoke(); });
    }
    if (ScriptablePowerup* powerup = unlimitedPowerPowerup.Get()) {
        maxPowerHandle_ = powerup->OnActiveStatusChanged.Add(
            this, [this](bool, ScriptablePowerup*) { StructurePlayer::OnPowerLevelChanged.Invoke(); });
    }
    // Comes last so that structures reaching the player through this find its siblings already
    // cached.
    StructurePlayer::SetCurrent(this);
}

void PlayerController::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->IsConstructionZone) {
        return;
    }
    // The powerups are ended before the roster is read, because SetVehicle spawns no model while
    // the wrecking ball powerup is active. Should ending it report false to the new handler,
    // nothing is spawned, as wreckingBall_ is still false.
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
    if (VehicleUnlockManager* roster = VehicleUnlockManager::Instance()) {
        // Removing the earlier handle first keeps this player from being subscribed twice.
        roster->OnVehicleChanged.Remove(vehicleChangedHandle_);
        vehicleChangedHandle_ =
            roster->OnVehicleChanged.Add(this, [this](ScriptableVehicle* vehicle) { SetVehicle(vehicle); });
        // The event reports later changes only, so the present choice is applied by hand.
        SetVehicle(roster->GetCurrentVehicle());
    }
    // Covers a template already set in activeVehicle: if the roster names the same one, SetVehicle
    // sees no difference and spawns nothing, which would leave the player without a model.
    if (model_.Get() == nullptr && activeVehicle.Get() != nullptr) {
        SpawnSetVehicle(activeVehicle.Get());
    }
}

// The handlers capture this player and must not be called once it is gone.
void PlayerController::OnDestroy() {
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(wreckingBallHandle_);
    }
    if (ScriptableUpgrade* power = powerUpgrade_.Get()) {
        power->OnLevelChanged.Remove(powerLevelHandle_);
    }
    if (ScriptablePowerup* powerup = unlimitedPowerPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(maxPowerHandle_);
    }
}

int PlayerController::PowerLevel() const {
    ScriptableUpgrade* power = powerUpgrade_.Get();
    return power != nullptr ? power->GetUpgradeLevel() : 0;
}

bool PlayerController::IsMaxPowerActive() const {
    const ScriptablePowerup* powerup = unlimitedPowerPowerup.Get();
    return powerup != nullptr && powerup->Active;
}

// Read from the model rather than the player, so the answer can change with each swap and is false
// while no model is in place.
bool PlayerController::ForceCubesSolid() const {
    const VechicleGraphicsController* model = model_.Get();
    return model != nullptr && model->ForceCubesSolid;
}

float PlayerController::CurrentDamage() const {
    const PlayerDestructionController* destruction = destruction_.Get();
    return destruction != nullptr ? destruction->Damage() : 0.0f;
}

float PlayerController::CurrentMovementSpeed() const {
    const PlayerVehicleMovementController* movement = movement_.Get();
    return movement != nullptr ? movement->CurrentMovementSpeed : 0.0f;
}

float PlayerController::MovementSpeed() const {
    const PlayerVehicleMovementController* movement = movement_.Get();
    return movement != nullptr ? movement->MovementSpeed : 0.0f;
}

void PlayerController::TryAddSlowdown(float factor, bool heavy) {
    if (PlayerVehicleMovementController* movement = movement_.Get()) {
        movement->TryAddSlowdown(factor, heavy);
    }
}

void PlayerController::OnHitPost(float impulse) {
    if (PlayerVehicleMovementController* movement = movement_.Get()) {
        movement->OnHitPost(impulse);
    }
}

// Without cargo the answer is false, which matches CollectPiece taking nothing in that case.
bool PlayerController::CanCollectAnotherPiece() const {
    const PlayerResourceController* cargo = resources_.Get();
    return cargo != nullptr && cargo->CanCollectAnotherPiece();
}

void PlayerController::CollectPiece(CollectablePiece& piece) {
    if (PlayerResourceController* cargo = resources_.Get()) {
        cargo->CollectPiece(&piece, false, false);
    }
}

engine::Vector3 PlayerController::Position() const {
    return GetTransform().Position();
}

void PlayerController::SetVehicle(ScriptableVehicle* vehicle) {
    if (vehicle == nullptr) {
        return;
    }
    // The comparison has to precede the assignment to activeVehicle below, or a new choice would
    // never look different. While the wrecking ball runs, only the choice is stored, and the model
    // follows when the powerup ends.
    const ScriptablePowerup* powerup = wreckingBallPowerup.Get();
    const bool wreckingBallActive = powerup != nullptr && powerup->Active;
    if (!wreckingBallActive && vehicle->GameplayVehicle.Get() != activeVehicle.Get()) {
        SpawnSetVehicle(vehicle->GameplayVehicle.Get());
    }
    activeVehicle = vehicle->GameplayVehicle;
    // Set even when the model stays, since two vehicles may share a template but differ in power.
    // A share of 0.5 gives a vehicle damage of 1.0.
    if (PlayerDestructionController* destruction = destruction_.Get()) {
        destruction->SetVehiclePower(vehicle->PowerValue01);
    }
}

void PlayerController::OnWreckingBallPowerupActiveStatusChanged(bool active, ScriptablePowerup* /*powerup*/) {
    // A repeated report of the same state must not rebuild the model.
    if (active == wreckingBall_) {
        return;
    }
    // Set before the swap so that listeners called during it get the new state from
    // CurrentWreckingBallStatus.
    wreckingBall_ = active;
    SpawnSetVehicle(active ? wreckingBallObject.Get() : activeVehicle.Get());
    if (PlayerVehicleMovementController* movement = movement_.Get()) {
        movement->IsWreckingBall = active;
    }
}

// Both powerups get the same duration, so that the power lasts as long as the ball. The model
// itself is swapped by the status handler, not here.
void PlayerController::ActivateWreckingBall() {
    if (ScriptablePowerup* powerup = wreckingBallPowerup.Get()) {
        powerup->ActivateThisUpgrade(kWreckingBallSeconds);
    }
    if (ScriptablePowerup* powerup = unlimitedPowerPowerup.Get()) {
        powerup->ActivateThisUpgrade(kWreckingBallSeconds);
    }
}

// The order matters: cargo is taken off the old model before that is destroyed, the new piles are
// registered before the cargo returns, and listeners are called last, when speeds, piles and cargo
// are in place. A null template, or one without the graphics component, leaves the player without
// a model, keeps the previous speeds and raises no event.
void PlayerController::SpawnSetVehicle(const engine::Template* model) {
    PlayerResourceController* cargo = resources_.Get();
    // Held as references because a piece may be destroyed before Rehome reaches it.
    std::vector<engine::Ref<CollectablePiece>> carried;
    if (VechicleGraphicsController* old = model_.Get(); old != nullptr && cargo != nullptr) {
        for (CollectablePiece* piece : cargo->ClearPiles(old->Piles)) {
            // Off the old model, so that it outlives the model's destruction.
            piece->GetTransform().SetParent(nullptr, true);
            carried.emplace_back(piece);
        }
    }
    if (VechicleGraphicsController* old = model_.Get()) {
        engine::Object::Destroy(&old->GetGameObject());
    }
    // Cleared at once so that nothing called while the new model is being made gets the old one
    // from the player.
    model_ = nullptr;
    engine::GameObject* made = model != nullptr ? engine::Instantiate(*model, &GetTransform()) : nullptr;
    VechicleGraphicsController* graphics =
        made != nullptr ? made->GetComponent<VechicleGraphicsController>() : nullptr;
    model_ = graphics;
    if (graphics != nullptr) {
        if (PlayerVehicleMovementController* movement = movement_.Get()) {
            movement->BaseMovementSpeed = graphics->BaseMovementSpeed;
            movement->MaxMovementSpeed = graphics->MaxMovementSpeed;
            movement->MaxRotationSpeed = graphics->RotationSpeed;
        }
        if (cargo != nullptr) {
            for (const engine::Ref<RubblePile>& pile : graphics->Piles) {
                cargo->AddPile(pile.Get());
            }
        }
    }
    // Needs the new piles registered, as Rehome chooses between piles and grinder by the pile
    // count.
    Rehome(carried);
    if (graphics != nullptr) {
        OnVehicleGraphicChanged.Invoke(graphics);
        StructurePlayer::OnVehicleGraphicChanged.Invoke();
    }
}

void PlayerController::Rehome(const std::vector<engine::Ref<CollectablePiece>>& pieces) {
    PlayerResourceController* cargo = resources_.Get();
    if (pieces.empty() || cargo == nullptr) {
        return;
    }
    if (cargo->PileCount() > 0) {
        for (const engine::Ref<CollectablePiece>& piece : pieces) {
            if (CollectablePiece* alive = piece.Get()) {
                // The first flag is true here and false in an ordinary pickup: cargo already
                // carried is forced in.
                cargo->CollectPiece(alive, true, false);
            }
        }
        return;
    }
    // No pile left: the nearest grinder takes them (the first of equals).
    GrinderDropoff* nearest = nullptr;
    float best = 0.0f;
    for (GrinderDropoff* grinder : engine::Engine::Current()->FindObjectsOfType<GrinderDropoff>(false)) {
        const float distance =
            engine::Vector3::Distance(grinder->GetTransform().Position(), GetTransform().Position());
        // The null test lets the first grinder in whatever its distance, so the starting 0 in best
        // is never compared. Distances 12, 7, 7 choose the second grinder.
        if (nearest == nullptr || distance < best) {
            nearest = grinder;
            best = distance;
        }
    }
    // With neither pile nor grinder the pieces stay in the scene without a parent.
    if (nearest == nullptr) {
        return;
    }
    for (const engine::Ref<CollectablePiece>& piece : pieces) {
        if (CollectablePiece* alive = piece.Get()) {
            nearest->AddItemsToPile(alive);
        }
    }
}

} // namespace game

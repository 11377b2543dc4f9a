#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptablePowerup.h"
#include "game/gameplay/StructurePlayer.h"

namespace engine {
class Rigidbody;
} // namespace engine

namespace game {

class CashAddUp;
class CollectablePiece;
class PlayerAnimationController;
class PlayerDestructionController;
class PlayerFadeController;
class PlayerInputController;
class PlayerInteractionController;
class PlayerResourceController;
class PlayerTutorialController;
class PlayerUpgradeController;
class PlayerVehicleMovementController;
class ScriptableUpgrade;
class ScriptableVehicle;
class VechicleGraphicsController;

/// The player entity of a world scene: exposes its sibling components and swaps the vehicle model (a
/// child instantiated from a model template) when the chosen vehicle changes or the wrecking ball
/// starts or ends. Idle in the construction scene. Structures reach it as their StructurePlayer, which
/// it answers from its siblings.
class PlayerController : public engine::Singleton<PlayerController>, public StructurePlayer {
public:
    /// Raised once per completed model swap, with the new model.
    engine::Event<VechicleGraphicsController*> OnVehicleGraphicChanged;

    engine::Ref<ScriptablePowerup> wreckingBallPowerup;
    engine::Ref<ScriptablePowerup> unlimitedPowerPowerup;
    /// The wrecking ball's model template.
    engine::Ref<engine::Template> wreckingBallObject;
    /// The chosen vehicle's model template, kept while the wrecking ball is in place.
    engine::Ref<engine::Template> activeVehicle;

    /// The player whose root carries the body, or null (no body, or another object's).
    static PlayerController* OfBody(const engine::Rigidbody* body);
    /// The current player's movement controller, or null without a player.
    static PlayerVehicleMovementController* CurrentMovement();
    /// The current player's tutorial controller (the guidance arrow's queue), or null without a player.
    static PlayerTutorialController* CurrentTutorial();

    /// The current model's root, or null before the first model.
    VechicleGraphicsController* GetVechicleGraphicsController() const { return model_.Get(); }
    PlayerVehicleMovementController* GetPlayerVehicleMovementController() const { return movement_.Get(); }
    PlayerInputController* GetPlayerInputController() const { return input_.Get(); }
    PlayerDestructionController* GetPlayerDestructionController() const { return destruction_.Get(); }
    PlayerAnimationController* GetPlayerAnimationController() const { return animation_.Get(); }
    PlayerFadeController* GetPlayerFadeController() const { return fade_.Get(); }
    PlayerInteractionController* GetPlayerInteractionController() const { return interaction_.Get(); }
    PlayerResourceController* GetPlayerResourceController() const { return resources_.Get(); }
    PlayerTutorialController* GetPlayerTutorialController() const { return tutorial_.Get(); }
    PlayerUpgradeController* GetPlayerUpgradeController() const { return upgrades_.Get(); }
    /// The floating add-up counter on a child, or null.
    CashAddUp* GetCashAddUp() const { return cashAddUp_.Get(); }
    /// Whether the wrecking-ball model is the one in place.
    bool CurrentWreckingBallStatus() const { return wreckingBall_; }

    /// Takes the vehicle's model unless the wrecking ball is in place; the choice is kept either way.
    void SetVehicle(ScriptableVehicle* vehicle);
    /// Replaces the current model by a new instance of the template; the carried pieces move to the new
    /// model's piles (forced), or to the nearest grinder when no pile is left.
    void SpawnSetVehicle(const engine::Template* model);
    /// Follows the wrecking-ball powerup: its model while active, the chosen vehicle's after.
    void OnWreckingBallPowerupActiveStatusChanged(bool active, ScriptablePowerup* powerup);
    /// Starts the wrecking ball and unlimited power for 25 seconds of play.
    void ActivateWreckingBall();

    int PowerLevel() const override;
    bool IsMaxPowerActive() const override;
    bool ForceCubesSolid() const override;
    float CurrentDamage() const override;
    float CurrentMovementSpeed() const override;
    float MovementSpeed() const override;
    void TryAddSlowdown(float factor, bool heavy) override;
    void OnHitPost(float impulse) override;
    bool CanCollectAnotherPiece() const override;
    void CollectPiece(CollectablePiece& piece) override;
    engine::Vector3 Position() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<PlayerController>& d);

private:
    void Rehome(const std::vector<engine::Ref<CollectablePiece>>& pieces);

    engine::Ref<VechicleGraphicsController> model_;
    engine::Ref<PlayerVehicleMovementController> movement_;
    engine::Ref<PlayerInputController> input_;
    engine::Ref<PlayerDestructionController> destruction_;
    engine::Ref<PlayerAnimationController> animation_;
    engine::Ref<PlayerFadeController> fade_;
    engine::Ref<PlayerInteractionController> interaction_;
    engine::Ref<PlayerResourceController> resources_;
    engine::Ref<PlayerTutorialController> tutorial_;
    engine::Ref<PlayerUpgradeController> upgrades_;
    engine::Ref<CashAddUp> cashAddUp_;
    /// What OnPowerLevelChanged listens to, kept to take the handlers off again.
    engine::Ref<ScriptableUpgrade> powerUpgrade_;
    engine::EventHandle powerLevelHandle_ = 0;
    engine::EventHandle maxPowerHandle_ = 0;
    bool wreckingBall_ = false;
    engine::EventHandle wreckingBallHandle_ = 0;
    engine::EventHandle vehicleChangedHandle_ = 0;
};

} // namespace game

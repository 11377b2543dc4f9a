#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialization/Declaration.h"
#include "game/gameplay/RubblePile.h"
#include "game/vehicle/PlayerUpgradeController.h"
#include "game/vehicle/ScriptableUpgrade.h"

namespace game {

class ScriptableSkin;

class PlayerVehicleMovementController;

/// The root of a vehicle model template: the driving limits the player root copies, the model's
/// animator, the look-ahead distance for structure activation and the looks of each upgrade's stars.
class VechicleGraphicsController : public engine::Behaviour {
public:
    /// The parts of the model that one upgrade switches by its star value.
    struct VehicleUpgradeDetailSection {
        /// The upgrade.
        engine::Ref<game::ScriptableUpgrade> ScriptableUpgrade;
        /// Each part with the star levels (star value + 1) it shows at.
        std::vector<PlayerUpgradeController::UpgradeDetails> PowerLevelUpgradeDetails;

        static void Declare(engine::Declaration<VehicleUpgradeDetailSection>& d) {
            d.Field("ScriptableUpgrade", &VehicleUpgradeDetailSection::ScriptableUpgrade);
            d.Field("PowerLevelUpgradeDetails", &VehicleUpgradeDetailSection::PowerLevelUpgradeDetails);
        }
    };

    float BaseMovementSpeed = 6.0f;
    float MaxMovementSpeed = 8.0f;
    float RotationSpeed = 4.0f;
    /// The model's look-ahead distance for structure activation.
    float additionalFadeMove = 0.0f;
    /// Read by the hit cubes to choose their break model.
    bool ForceCubesSolid = false;

    /// The model's cargo piles, registered with the cargo on every swap.
    std::vector<engine::Ref<RubblePile>> Piles;
    /// The upgrade looks of the model, one section per upgrade.
    std::vector<VehicleUpgradeDetailSection> AllUpgrades;
    /// The trailer's lagging part, the part it follows, and the trailer's visuals.
    engine::Ref<engine::Transform> trailerRotationTransform;
    engine::Ref<engine::Transform> targetRotationTransform;
    engine::Ref<engine::GameObject> trailerParentObject;
    /// The model ignores the trailer status.
    bool forceNoTrailerUpgrades = false;
    /// The upgrade whose level sets the driven vehicle's top speed (none: the speed stays as copied).
    engine::Ref<ScriptableUpgrade> speedUpgradeUsed;
    /// Editor-set, may be unset: where an ornament skin is mounted.
    engine::Ref<engine::Transform> ornamentPosition;

    /// The model's animation state machine.
    engine::Animator* GetAnimator() const { return animator.Get(); }
    /// Shows or hides the trailer (its lagging part parked 99 units below while hidden).
    void TrailerActiveStatusChanged(bool status);
    /// Sets the driven vehicle's MovementSpeed between its base and maximum by the upgrade's level.
    void SpeedLevelChanged(ScriptableUpgrade* upgrade, int level);
    /// Shows the parts of the upgrade's section that belong to its current star value.
    void TrySetUpgrade(ScriptableUpgrade* upgrade);
    /// Mounts an ornament skin's model on the ornament point; earlier ornaments stay.
    void TryAddSkin(ScriptableSkin* skin);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<VechicleGraphicsController>& d) {
        d.Field("animator", &VechicleGraphicsController::animator);
        d.Field("Piles", &VechicleGraphicsController::Piles);
        d.Field("AllUpgrades", &VechicleGraphicsController::AllUpgrades);
        d.Field("BaseMovementSpeed", &VechicleGraphicsController::BaseMovementSpeed);
        d.Field("MaxMovementSpeed", &VechicleGraphicsController::MaxMovementSpeed);
        d.Field("RotationSpeed", &VechicleGraphicsController::RotationSpeed);
        d.Field("additionalFadeMove", &VechicleGraphicsController::additionalFadeMove);
        d.Field("ForceCubesSolid", &VechicleGraphicsController::ForceCubesSolid);
        d.Field("trailerRotationTransform", &VechicleGraphicsController::trailerRotationTransform);
        d.Field("targetRotationTransform", &VechicleGraphicsController::targetRotationTransform);
        d.Field("trailerParentObject", &VechicleGraphicsController::trailerParentObject);
        d.Field("forceNoTrailerUpgrades", &VechicleGraphicsController::forceNoTrailerUpgrades);
        d.Field("speedUpgradeUsed", &VechicleGraphicsController::speedUpgradeUsed);
        d.Field("ornamentPosition", &VechicleGraphicsController::ornamentPosition);
    }

protected:
    /// True when a player root is among the model's parents (display copies stay inert).
    bool UnderPlayer() const;

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerVehicleMovementController> movementController;
    engine::Quaternion currentRotation;
    engine::EventHandle speedHandle = 0;
};

} // namespace game

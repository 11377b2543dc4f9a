#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// The root of a vehicle model template: the driving limits the player root copies, the model's
/// animator and the look-ahead distance for structure activation.
class VechicleGraphicsController : public engine::Behaviour {
public:
    float BaseMovementSpeed = 6.0f;
    float MaxMovementSpeed = 8.0f;
    float RotationSpeed = 4.0f;
    /// The model's look-ahead distance for structure activation.
    float additionalFadeMove = 0.0f;
    /// Read by the hit cubes to choose their break model.
    bool ForceCubesSolid = false;

    /// The model's animation state machine.
    engine::Animator* GetAnimator() const { return animator.Get(); }

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<VechicleGraphicsController>& d) {
        d.Field("animator", &VechicleGraphicsController::animator);
        d.Field("BaseMovementSpeed", &VechicleGraphicsController::BaseMovementSpeed);
        d.Field("MaxMovementSpeed", &VechicleGraphicsController::MaxMovementSpeed);
        d.Field("RotationSpeed", &VechicleGraphicsController::RotationSpeed);
        d.Field("additionalFadeMove", &VechicleGraphicsController::additionalFadeMove);
        d.Field("ForceCubesSolid", &VechicleGraphicsController::ForceCubesSolid);
    }

protected:
    /// True when a player root is among the model's parents (display copies stay inert).
    bool UnderPlayer() const;

private:
    engine::Ref<engine::Animator> animator;
};

} // namespace game

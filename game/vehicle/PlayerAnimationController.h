#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerVehicleMovementController;
class VechicleGraphicsController;

/// Writes the driving values into the current vehicle model's animator and plays the struggle
/// animations while the vehicle is slowed.
class PlayerAnimationController : public engine::Behaviour {
public:
    PlayerAnimationController();

    /// Speed in units per second and as a share of the top speed.
    void SetDrivingSpeed(float drivingSpeedUnitsPerSecond, float percentMovementSpeed01);
    /// Engine sound level 0..1.
    void SetAudioPitch(float percent01);
    /// Steering, clamped to -1..1.
    void SetWheelRotation(float wheelLeftRight);
    void SetIsMovingStatus(bool moving);
    /// The hit-wall trigger.
    void KnockUp();
    /// Fires a named trigger.
    void AnimationTrigger(const std::string& trigger);

    void Update() override;

    static void Declare(engine::Declaration<PlayerAnimationController>& d) {
        d.Operation("AnimationTrigger", &PlayerAnimationController::AnimationTrigger);
    }

private:
    engine::Animator* CurrentAnimator();
    PlayerVehicleMovementController* Movement();

    int speedUnitsId;
    int speedPercentId;
    int wheelId;
    int hitWallId;
    int strugglingId;
    int lightStruggleId;
    int engineNoiseId;
    engine::Ref<PlayerVehicleMovementController> playerVehicleMovementController;
    engine::Ref<VechicleGraphicsController> currentVehicleGraphicsController;
    bool isStruggling = false;
    bool isLightStruggling = false;
    float struggleTimer = 0.0f;
    float timeBeenStruggling = 0.0f;
};

} // namespace game

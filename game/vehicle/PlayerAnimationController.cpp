/*
 * Passes driving values to the animator of the vehicle model in place and turns the slowdowns
 * reported by the movement controller into two struggle states. Callers push speed, steering and
 * triggers through the setters, while Update polls the movement controller each frame. Both routes
 * use cached references that are looked up again through the player once they are empty. Without
 * an animator the setters do nothing, but the struggle timing still runs.
 */
#include "game/vehicle/PlayerAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerVehicleMovementController.h"
#include "game/vehicle/VechicleGraphicsController.h"

namespace game {

namespace {

/// Seconds a light struggle lasts after the last slowed frame, and once it starts.
constexpr float kStruggleLinger = 0.65f;
// Counts down in full only if the slowdown is over by the next frame; a further slowed frame sets
// the timer to kStruggleLinger instead.
constexpr float kStruggleStart = 1.0f;
/// Slowed seconds before a light struggle starts.
constexpr float kStruggleDelay = 0.05f;

} // namespace

// The spelling has to match the animator's parameters letter for letter, because a differently
// spelled name hashes to another id.
PlayerAnimationController::PlayerAnimationController()
    : speedUnitsId(engine::Animator::StringToHash("Movment Speed UPS")),
      speedPercentId(engine::Animator::StringToHash("Movment Speed Percent")),
      wheelId(engine::Animator::StringToHash("Wheel Left Right")),
      hitWallId(engine::Animator::StringToHash("HitWall")),
      strugglingId(engine::Animator::StringToHash("Struggling")),
      lightStruggleId(engine::Animator::StringToHash("LightStruggle")),
      engineNoiseId(engine::Animator::StringToHash("EngineNoise")) {}

// A model swap destroys the old model, which empties the reference, so a later call fetches the
// new model from the player. The result is null while there is no player, model or animator, and
// callers must check it.
engine::Animator* PlayerAnimationController::CurrentAnimator() {
    if (currentVehicleGraphicsController.Get() == nullptr) {
        if (PlayerController* player = PlayerController::Instance()) {
            currentVehicleGraphicsController = player->GetVechicleGraphicsController();
        }
    }
    VechicleGraphicsController* model = currentVehicleGraphicsController.Get();
    return model != nullptr ? model->GetAnimator() : nullptr;
}

PlayerVehicleMovementController* PlayerAnimationController::Movement() {
    if (playerVehicleMovementController.Get() == nullptr) {
        if (PlayerController* player = PlayerController::Instance()) {
            playerVehicleMovementController = player->GetPlayerVehicleMovementController();
        }
    }
    return playerVehicleMovementController.Get();
}

void PlayerAnimationController::SetDrivingSpeed(float unitsPerSecond, float percent01) {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetFloat(speedUnitsId, unitsPerSecond);
        animator->SetFloat(speedPercentId, percent01);
    }
}

void PlayerAnimationController::SetAudioPitch(float percent01) {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetFloat(engineNoiseId, percent01);
    }
}

void PlayerAnimationController::SetWheelRotation(float wheelLeftRight) {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetFloat(wheelId, engine::Mathf::Clamp(wheelLeftRight, -1.0f, 1.0f));
    }
}

void PlayerAnimationController::SetIsMovingStatus(bool moving) {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetBool("IsMoving", moving);
    }
}

void PlayerAnimationController::KnockUp() {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetTrigger(hitWallId);
    }
}

void PlayerAnimationController::AnimationTrigger(const std::string& trigger) {
    if (engine::Animator* animator = CurrentAnimator()) {
        animator->SetTrigger(trigger);
    }
}

void PlayerAnimationController::Update() {
    PlayerVehicleMovementController* movement = Movement();
    if (movement == nullptr) {
        return;
    }
    engine::Animator* animator = CurrentAnimator();
    // Compared with the last seen state so that the animator is written on a change, not every
    // frame.
    if (isStruggling != movement->IsBigSlowed) {
        isStruggling = movement->IsBigSlowed;
        if (animator != nullptr) {
            animator->SetBool(strugglingId, isStruggling);
        }
    }
    const bool slowed = movement->IsSlowed();
    // Each slowed frame refills the timer, so the linger counts from the last one. During a light
    // struggle with frames of 0.02 s, that last frame leaves 0.63 s to run.
    if (slowed) {
        struggleTimer = kStruggleLinger;
    }
    const float dt = engine::Time::DeltaTime();
    if (isLightStruggling) {
        if (struggleTimer > 0.0f) {
            struggleTimer -= dt;
            return;
        }
        if (slowed) {
            return;
        }
        if (animator != nullptr) {
            animator->SetBool(lightStruggleId, false);
        }
        // Clearing the sum makes the next light struggle wait out the delay again.
        isLightStruggling = false;
        timeBeenStruggling = 0.0f;
        return;
    }
    if (!slowed) {
        return;
    }
    // With frames of 0.02 s the sum reaches 0.06 after three slowed frames, and the fourth starts
    // the struggle. Frames without a slowdown leave the sum as it is.
    if (timeBeenStruggling < kStruggleDelay) {
        timeBeenStruggling += dt;
        return;
    }
    if (animator != nullptr) {
        animator->SetBool(lightStruggleId, true);
    }
    isLightStruggling = true;
    struggleTimer = kStruggleStart;
}

} // namespace game

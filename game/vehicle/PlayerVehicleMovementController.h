#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Declaration.h"
#include "game/control/ScriptablePowerup.h"

namespace game {

class PlayerAnimationController;

/// Drives the player's vehicle by its transform: smoothed speed towards the steering amount, turning
/// towards the steering direction, slowdowns reported by what it pushes into, speed powerups and the
/// wrecking-ball boost, stops at world walls, ground keeping, and the stack of movement blockers that
/// freezes it. Its rigid body only meets things.
class PlayerVehicleMovementController : public engine::Behaviour {
public:
    /// One reported slowdown.
    struct SlowDownDetails {
        float timeStart = 0.0f; ///< game time of the last report
        float slowdown = 1.0f;  ///< factor, 1 = none
        bool isBigSlow = false;
    };

    /// Raised on every recomputation of the slowdowns: true when heavy or below half speed.
    engine::Event<bool> OnSlowdownChanged;
    /// Seconds a slowdown report lives without a refresh.
    static constexpr float SlowDownTimeMax = 0.05f;

    float BaseMovementSpeed = 6.0f;
    float MaxMovementSpeed = 8.0f;
    float MaxRotationSpeed = 4.0f;
    /// The speed for full input before powerups (set from the speed upgrade).
    float MovementSpeed = 0.0f;
    /// What the speed smoothing heads for.
    float MovementSpeedTarget = 0.0f;
    /// The speed applied this frame, after slowdowns, wrecking ball, blockers and walls.
    float CurrentMovementSpeed = 0.0f;
    bool IsBigSlowed = false;
    /// Set by the player root while the wrecking ball is in place.
    bool IsWreckingBall = false;
    float SlowDownMultiplier = 1.0f;
    /// Distance moved in the last frame over its length.
    float ActualWorldMovementSpeed = 0.0f;

    engine::Ref<ScriptablePowerup> dayMovementSpeedPowerup;
    engine::Ref<ScriptablePowerup> foreverMovementSpeedPowerup;
    /// Keeps the vehicle over the ground after every frame.
    bool forcePlayerGrounding = false;
    /// Collision impulse from which a hit on something unbreakable knocks the vehicle up.
    float minimumImpulseForKnockUp = 500.0f;

    /// The one steering entry: a world direction and an amount 0..1 (0: released, the direction unused).
    void ChangeHeading(engine::Vector3 targetForward, float movementPercent01);
    /// Stores the amount and sets the target speed.
    void SetCurrentMovementSpeed(float movementValue01);
    /// MovementSpeed between the base and the maximum by a share.
    void SetMovementLerp(float lerpValue01);
    /// Freezes the vehicle for an owner (at once, or when onStopOnly at the next input release while it
    /// moves).
    void AddMovementBlocker(const void* owner, bool onStopOnly);
    /// Takes one entry of an owner off the stack and the waiting list; an empty stack frees the vehicle.
    void RemoveMovementBlocker(const void* owner);
    /// True while some owner holds a blocker.
    bool IsStopped() const { return !allMovementBlockers.empty(); }
    /// True while the owner holds a blocker.
    bool IsBlockedBy(const void* owner) const {
        return std::find(allMovementBlockers.begin(), allMovementBlockers.end(), owner) !=
               allMovementBlockers.end();
    }
    /// Reports a slowdown factor; repeat it every physics step to keep it alive.
    void TryAddSlowdown(float slowDown, bool isBigSlow);
    /// True while a slowdown report lives.
    bool IsSlowed() const { return !allSlowDownDetails.empty(); }
    /// A hit on something the vehicle cannot break, with the impulse's length.
    void OnHitPost(float magnitude);
    /// Puts the vehicle back over the ground when none is below it; true when there was ground.
    bool EnsurePlayerIsGrounded(engine::Vector3 movement);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<PlayerVehicleMovementController>& d);

private:
    void RecomputeSlowdowns();
    void RecomputePowerupMultiplier();
    void CheckWall(const engine::Collision& collision);
    void SetTrailsAndBody(bool blocked);

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<PlayerAnimationController> animationController;
    std::vector<const void*> allMovementBlockers;
    std::vector<const void*> allMovementBlockersOnStop;
    std::vector<SlowDownDetails> allSlowDownDetails;
    float slowDownMultiplierValue = 1.0f;
    float currentMovementSpeed = 0.0f;
    float movementSpeedDampValue = 0.0f;
    engine::Vector3 lastPosition;
    engine::Vector3 targetForward;
    float movementSpeedAdditionalMultiplier = 1.0f;
    float currentMovementMultiplier = 0.0f;
    float currentAudioPitch = 0.0f;
    float _worldWallBlockTimer = 0.0f;
    int _worldWallLayer = -1;
    int _defaultLayer = 0;
    engine::EventHandle dayHandle = 0;
    engine::EventHandle foreverHandle = 0;
};

} // namespace game

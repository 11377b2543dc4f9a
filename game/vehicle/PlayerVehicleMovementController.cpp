/*
 * Moves a vehicle by writing its transform once a frame instead of letting physics forces carry
 * it. ChangeHeading stores the wanted direction and amount; Update turns them into a smoothed
 * speed, cuts it by slowdowns, blockers and wall contacts, then rotates and moves. Wall contacts
 * and TryAddSlowdown do not touch the pose but leave short-lived state, a timer and dated entries,
 * for the next Update. Blockers are kept per owner, so the vehicle is free again only when the
 * last one lets go. Start has to run first, since it finds the rigid body and the layers the wall
 * check compares.
 */
#include "game/vehicle/PlayerVehicleMovementController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "game/control/HapticManager.h"
#include "game/vehicle/PlayerAnimationController.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// Seconds the speed smoothing takes to settle.
constexpr float kSpeedSmoothTime = 0.1f;
/// Factor applied while a heavy slowdown lives.
constexpr float kBigSlowFactor = 0.1f;
/// Rate at which the slowdown factor recovers, per second.
constexpr float kSlowdownRecovery = 10.0f;
/// The wrecking ball triples the speed, up to the vehicle's top speed.
constexpr float kWreckingBallBoost = 3.0f;
/// Speed-powerup terms: the permanent one and the day one.
constexpr float kForeverSpeedBonus = 0.25f;
constexpr float kDaySpeedBonus = 0.35f;
/// Amounts up to this change the speed but not the heading.
constexpr float kSteerThreshold = 0.1f;
/// Degrees of heading change that turn the wheels fully.
constexpr float kWheelDegrees = 15.0f;
/// Amounts above this count as moving for the animation.
constexpr float kMovingThreshold = 0.01f;
/// Engine sound level change per second.
constexpr float kPitchRate = 2.0f;
/// A contact normal against the forward below this is a head-on wall.
constexpr float kWallDot = -0.1f;
/// Physics steps a head-on wall holds the vehicle.
constexpr int kWallSteps = 3;
/// The ground's layer and its mask.
constexpr int kGroundMask = 1 << 3;
/// Ground search: from this high above, rays then growing spheres down this far.
constexpr float kGroundProbeHeight = 10.0f;
// The sweep starts 10 above the vehicle, so 15 reaches about 5 below it.
constexpr float kGroundSweepLength = 15.0f;
constexpr float kGroundRadiusStep = 0.1f;
constexpr float kGroundRadiusMax = 5.0f;
/// Below this squared length a heading is no direction.
constexpr float kMinHeadingSqr = 0.001f;

} // namespace

void PlayerVehicleMovementController::Declare(engine::Declaration<PlayerVehicleMovementController>& d) {
    d.Field("BaseMovementSpeed", &PlayerVehicleMovementController::BaseMovementSpeed);
    d.Field("MaxMovementSpeed", &PlayerVehicleMovementController::MaxMovementSpeed);
    d.Field("MaxRotationSpeed", &PlayerVehicleMovementController::MaxRotationSpeed);
    d.Field("MovementSpeed", &PlayerVehicleMovementController::MovementSpeed);
    d.Field("dayMovementSpeedPowerup", &PlayerVehicleMovementController::dayMovementSpeedPowerup);
    d.Field("foreverMovementSpeedPowerup", &PlayerVehicleMovementController::foreverMovementSpeedPowerup);
    d.Field("forcePlayerGrounding", &PlayerVehicleMovementController::forcePlayerGrounding);
    d.Field("minimumImpulseForKnockUp", &PlayerVehicleMovementController::minimumImpulseForKnockUp);
}

void PlayerVehicleMovementController::Start() {
    _worldWallLayer = engine::LayerMask::NameToLayer("WorldWall");
    _defaultLayer = engine::LayerMask::NameToLayer("Default");
    slowDownMultiplierValue = 1.0f;
    if (PlayerController* player = PlayerController::Instance()) {
        animationController = player->GetPlayerAnimationController();
    }
    // The handles are kept because OnDestroy needs them to take these callbacks off again; the
    // lambdas hold a bare this.
    for (auto [powerup, handle] : {std::pair{dayMovementSpeedPowerup.Get(), &dayHandle},
                                   std::pair{foreverMovementSpeedPowerup.Get(), &foreverHandle}}) {
        if (powerup != nullptr) {
            *handle = powerup->OnActiveStatusChanged.Add(
                this, [this](bool, ScriptablePowerup*) { RecomputePowerupMultiplier(); });
        }
        // Run here as well as on the event, so a powerup that is already active counts from the
        // start.
        RecomputePowerupMultiplier();
    }
    rb = GetGameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetCenterOfMass(engine::Vector3::Zero());
        body->SetInterpolation(engine::RigidbodyInterpolation::None);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
    // Without this the first Update would measure its distance from a default position and report
    // a false speed.
    lastPosition = GetTransform().Position();
}

void PlayerVehicleMovementController::OnDestroy() {
    if (ScriptablePowerup* powerup = dayMovementSpeedPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(dayHandle);
    }
    if (ScriptablePowerup* powerup = foreverMovementSpeedPowerup.Get()) {
        powerup->OnActiveStatusChanged.Remove(foreverHandle);
    }
}

// The bonuses add up rather than multiply: both active give 1 + 0.25 + 0.35 = 1.6, the day one
// alone 1.35, neither 1. A missing powerup counts as inactive.
void PlayerVehicleMovementController::RecomputePowerupMultiplier() {
    const ScriptablePowerup* forever = foreverMovementSpeedPowerup.Get();
    const ScriptablePowerup* day = dayMovementSpeedPowerup.Get();
    movementSpeedAdditionalMultiplier =
        (forever != nullptr && forever->Active ? 1.0f + kForeverSpeedBonus : 1.0f) +
        (day != nullptr && day->Active ? kDaySpeedBonus : 0.0f);
}

// With MovementSpeed 7, amount 0.5 and multiplier 1.6 the target is 5.6. The target is worked out
// only here, so a change of powerup or of MovementSpeed shows at the next call, not before.
void PlayerVehicleMovementController::SetCurrentMovementSpeed(float movementValue01) {
    currentMovementMultiplier = movementValue01;
    if (PlayerAnimationController* animation = animationController.Get()) {
        animation->SetIsMovingStatus(movementValue01 > kMovingThreshold && allMovementBlockers.empty());
    }
    MovementSpeedTarget = MovementSpeed * movementValue01 * movementSpeedAdditionalMultiplier;
}

// Shares outside 0..1 are clamped. With the default 6 and 8, a share of 0.5 gives 7.
void PlayerVehicleMovementController::SetMovementLerp(float lerpValue01) {
    MovementSpeed =
        BaseMovementSpeed + engine::Mathf::Clamp01(lerpValue01) * (MaxMovementSpeed - BaseMovementSpeed);
}

// Amounts above 0 and up to 0.1 set the speed but keep the last heading, so tiny input cannot
// swing the vehicle round. While blocked the heading is kept too, though the amount is still
// stored.
void PlayerVehicleMovementController::ChangeHeading(engine::Vector3 heading, float amount) {
    if (amount > kSteerThreshold && allMovementBlockers.empty()) {
        const float angle =
            engine::Vector3::SignedAngle(GetTransform().Forward(), heading, engine::Vector3::Up());
        if (PlayerAnimationController* animation = animationController.Get()) {
            // The sign of the angle picks the side. At full amount without slowdown 7.5 degrees
            // gives 0.5; nothing is clamped here, so 30 degrees passes on 2.
            animation->SetWheelRotation(slowDownMultiplierValue * amount * angle / kWheelDegrees);
        }
        targetForward = heading;
    }
    if (amount <= 0.0f) {
        // The waiting list is emptied before the loop, and false sends each owner straight to the
        // active list, so nothing is queued again while the copy is walked.
        const std::vector<const void*> waiting = std::move(allMovementBlockersOnStop);
        allMovementBlockersOnStop.clear();
        for (const void* owner : waiting) {
            AddMovementBlocker(owner, false);
        }
    }
    SetCurrentMovementSpeed(amount);
}

// The order matters: expired slowdowns go first so that the factor is current, then the speed is
// settled, and the turn comes before the move so that the step follows the new forward.
void PlayerVehicleMovementController::Update() {
    const float dt = engine::Time::DeltaTime();
    const float now = engine::Time::ScaledTime();
    bool removed = false;
    // Walks backwards so that an erase shifts only entries already looked at.
    for (std::size_t i = allSlowDownDetails.size(); i-- > 0;) {
        if (now - allSlowDownDetails[i].timeStart > SlowDownTimeMax) {
            allSlowDownDetails.erase(allSlowDownDetails.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (removed) {
        RecomputeSlowdowns();
    }
    // movementSpeedDampValue carries the smoothing's rate of change from one frame to the next, so
    // nothing else may write to it.
    currentMovementSpeed =
        engine::Mathf::SmoothDamp(currentMovementSpeed, MovementSpeedTarget, movementSpeedDampValue,
                                  kSpeedSmoothTime, std::numeric_limits<float>::infinity(), dt);
    const float target = IsBigSlowed ? kBigSlowFactor : SlowDownMultiplier;
    // Slowing is instant, recovery gradual. A lower target wins through the min at once; towards a
    // higher one, a frame of 0.02 s covers 0.2 of the gap, so 0.5 heading for 1 becomes 0.6.
    const float eased = slowDownMultiplierValue +
                        (target - slowDownMultiplierValue) * engine::Mathf::Clamp01(kSlowdownRecovery * dt);
    slowDownMultiplierValue = std::min(target, eased);
    CurrentMovementSpeed = currentMovementSpeed * slowDownMultiplierValue;
    // Applied after the slowdown: 2 becomes 6, while 4 would become 12 and is held at the default
    // maximum of 8.
    if (IsWreckingBall) {
        CurrentMovementSpeed = std::min(kWreckingBallBoost * CurrentMovementSpeed, MaxMovementSpeed);
    }
    // Only the applied speed is zeroed here and for walls. The smoothed one keeps following its
    // target, so with input still held the vehicle is back at speed as soon as the stop ends.
    if (!allMovementBlockers.empty()) {
        CurrentMovementSpeed = 0.0f;
    }
    if (_worldWallBlockTimer > 0.0f) {
        CurrentMovementSpeed = 0.0f;
        _worldWallBlockTimer -= dt;
    }
    // The ratio can pass 1, because powerups may lift the speed above MaxMovementSpeed: 12.8 over
    // 8 gives 1.6.
    const float ratio = MaxMovementSpeed != 0.0f ? CurrentMovementSpeed / MaxMovementSpeed : 0.0f;
    currentAudioPitch = engine::Mathf::MoveTowards(currentAudioPitch, ratio, kPitchRate * dt);
    if (PlayerAnimationController* animation = animationController.Get()) {
        animation->SetDrivingSpeed(CurrentMovementSpeed, ratio);
        animation->SetAudioPitch(currentAudioPitch);
    }
    engine::Transform& transform = GetTransform();
    // LookRotation needs a real direction, and targetForward is zero until the first steering
    // input.
    if (currentMovementMultiplier > 0.0f && targetForward.SqrMagnitude() > kMinHeadingSqr) {
        transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(),
                                                        engine::Quaternion::LookRotation(targetForward),
                                                        dt * MaxRotationSpeed * currentMovementMultiplier));
    }
    // Drops whatever velocity collisions gave the body, which would otherwise drift the vehicle on
    // top of the move below.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
    if (currentMovementMultiplier > 0.0f) {
        transform.SetPosition(transform.Position() + transform.Forward() * (CurrentMovementSpeed * dt));
    }
    const engine::Vector3 position = transform.Position();
    // Measured from real displacement, so a vehicle held at a wall reads near 0 whatever its
    // input. A frame of zero length gives 0 instead of a division by zero.
    ActualWorldMovementSpeed = dt > 0.0f ? engine::Vector3::Distance(lastPosition, position) / dt : 0.0f;
    lastPosition = position;
}

void PlayerVehicleMovementController::LateUpdate() {
    if (forcePlayerGrounding) {
        const engine::Rigidbody* body = rb.Get();
        EnsurePlayerIsGrounded(body != nullptr ? body->Velocity() * engine::Time::DeltaTime()
                                               : engine::Vector3::Zero());
    }
}

// A ray straight down settles the usual case. Only when it misses do spheres of growing radius
// look for the closest ground to the side; the result stays false even if one of them moved the
// vehicle back.
bool PlayerVehicleMovementController::EnsurePlayerIsGrounded(engine::Vector3 movement) {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 origin =
        transform.Position() + engine::Vector3::Up() * kGroundProbeHeight + movement;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, engine::Vector3::Down(), hit, engine::Physics::kInfinity,
                                 kGroundMask)) {
        return true;
    }
    // Starting small finds near ground before far ground. The small tolerance keeps rounding in
    // the repeated additions from dropping the last radius of 5.
    for (float radius = kGroundRadiusStep; radius <= kGroundRadiusMax + 1e-4f; radius += kGroundRadiusStep) {
        if (engine::Physics::SphereCast(origin, radius, engine::Vector3::Down(), hit, kGroundSweepLength,
                                        kGroundMask)) {
            // Only x and z are taken from the hit; the vehicle keeps its height.
            transform.SetPosition(engine::Vector3(hit.point.x, transform.Position().y, hit.point.z));
            break;
        }
    }
    return false;
}

void PlayerVehicleMovementController::OnCollisionEnter(const engine::Collision& collision) {
    CheckWall(collision);
}

void PlayerVehicleMovementController::OnCollisionStay(const engine::Collision& collision) {
    CheckWall(collision);
}

// Contact normals point towards the vehicle, so driving straight into a wall gives a dot of -1 and
// sliding along it about 0. The limit of -0.1 lets the vehicle scrape past walls and back away
// from them.
void PlayerVehicleMovementController::CheckWall(const engine::Collision& collision) {
    const int layer = collision.GetGameObject().Layer();
    if (layer != _worldWallLayer && layer != _defaultLayer) {
        return;
    }
    const engine::Vector3 forward = GetTransform().Forward();
    for (const engine::ContactPoint& contact : collision.Contacts()) {
        if (engine::Vector3::Dot(contact.normal, forward) < kWallDot) {
            // Three steps of, say, 0.02 s give 0.06 s. OnCollisionStay sets the timer anew while
            // the contact lasts, so the hold does not lapse between physics steps.
            _worldWallBlockTimer = kWallSteps * engine::Time::FixedDeltaTime();
            return;
        }
    }
}

// A kinematic body is not pushed by forces or contacts, so a blocked vehicle stays where it is.
void PlayerVehicleMovementController::SetTrailsAndBody(bool blocked) {
    for (engine::TrailRenderer* trail :
         GetGameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trail->SetEnabled(!blocked);
    }
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(blocked);
        body->SetInterpolation(engine::RigidbodyInterpolation::None);
    }
}

// Owners are compared by address only and never dereferenced. A request with onStopOnly waits
// while the vehicle moves and is made active by ChangeHeading when the amount drops to 0.
void PlayerVehicleMovementController::AddMovementBlocker(const void* owner, bool onStopOnly) {
    if (engine::Mathf::Approximately(CurrentMovementSpeed, 0.0f) || !onStopOnly) {
        // Tested before the insert, so trails and body are switched only by the first blocker.
        if (allMovementBlockers.empty()) {
            SetTrailsAndBody(true);
        }
        if (std::find(allMovementBlockers.begin(), allMovementBlockers.end(), owner) ==
            allMovementBlockers.end()) {
            allMovementBlockers.push_back(owner);
        }
        return;
    }
    allMovementBlockersOnStop.push_back(owner);
}

// Looks in both lists, so an owner can also withdraw a request that is still waiting.
void PlayerVehicleMovementController::RemoveMovementBlocker(const void* owner) {
    if (auto found = std::find(allMovementBlockers.begin(), allMovementBlockers.end(), owner);
        found != allMovementBlockers.end()) {
        allMovementBlockers.erase(found);
    }
    if (auto found = std::find(allMovementBlockersOnStop.begin(), allMovementBlockersOnStop.end(), owner);
        found != allMovementBlockersOnStop.end()) {
        allMovementBlockersOnStop.erase(found);
    }
    if (allMovementBlockers.empty()) {
        SetTrailsAndBody(false);
    }
}

// Entries are told apart by their exact factor. A repeat only renews the time, which spares the
// recomputation and the event on each physics step.
void PlayerVehicleMovementController::TryAddSlowdown(float slowDown, bool isBigSlow) {
    const float now = engine::Time::ScaledTime();
    for (SlowDownDetails& entry : allSlowDownDetails) {
        if (entry.slowdown == slowDown) {
            entry.timeStart = now;
            return;
        }
    }
    allSlowDownDetails.push_back({now, slowDown, isBigSlow});
    RecomputeSlowdowns();
}

// The strongest slowdown wins and they do not multiply: 0.8 and 0.4 together give 0.4. An empty
// list gives 1 and not heavy, which is how listeners learn that the slowdown is over.
void PlayerVehicleMovementController::RecomputeSlowdowns() {
    float factor = 1.0f;
    bool heavy = false;
    for (const SlowDownDetails& entry : allSlowDownDetails) {
        factor = std::min(factor, entry.slowdown);
        heavy = heavy || entry.isBigSlow;
    }
    // Raised before the two fields below are set, so listeners must use the argument; the fields
    // still hold the previous result.
    OnSlowdownChanged.Invoke(factor < 0.5f || heavy);
    SlowDownMultiplier = factor;
    IsBigSlowed = heavy;
}

// Needs a hard hit and real motion: with the default base speed of 6, more than 4.8 measured in
// the last Update.
void PlayerVehicleMovementController::OnHitPost(float magnitude) {
    if (magnitude >= minimumImpulseForKnockUp && ActualWorldMovementSpeed > 0.8f * BaseMovementSpeed) {
        HapticManager::PlayHaptic(engine::HapticPreset::LightImpact);
        if (PlayerAnimationController* animation = animationController.Get()) {
            animation->KnockUp();
        }
    }
}

} // namespace game

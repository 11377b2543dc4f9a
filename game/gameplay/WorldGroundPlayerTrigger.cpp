/*
 * Switches a ground pad on when the player's vehicle enters its trigger and off when the vehicle's
 * position leaves a release box. Entry comes from the physics callback, but leaving is polled in
 * Update, so trigger exits play no part. delayRetriggerTimer is shared: it holds a fresh
 * activation on and a fresh release off.
 */
#include "game/gameplay/WorldGroundPlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/PlayerController.h"

namespace game {

namespace {

/// The release box grows by this on each axis at activation (an eighth of a unit beyond each face).
constexpr float kReleaseMargin = 0.25f;
/// Seconds a pad stays on at least, and stays off after a release.
constexpr float kStandSeconds = 0.25f;
constexpr float kRetriggerSeconds = 0.1f;

} // namespace

void WorldGroundPlayerTrigger::Start() {
    col = GetGameObject().GetComponent<engine::Collider>();
    if (engine::Collider* collider = col.Get()) {
        b = collider->GetBounds();
    }
    bUsed = b;
    player = PlayerController::Instance();
}

void WorldGroundPlayerTrigger::ClearColliders() {
    delayRetriggerTimer = kRetriggerSeconds;
}

void WorldGroundPlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (delayRetriggerTimer > 0.0f || !CanBeActivated || IsActive) {
        return;
    }
    // The collider that touches may belong to a part of the vehicle; its rigidbody leads to the
    // object that carries the controller.
    engine::Rigidbody* body = other.AttachedRigidbody();
    PlayerController* root =
        body != nullptr ? body->GetGameObject().GetComponent<PlayerController>() : nullptr;
    if (root == nullptr) {
        return;
    }
    // A collider can touch the pad while the vehicle's position is still outside, which would
    // release the pad as soon as the timer ran out. For a pad from x 0 to 4 and a vehicle at -1,
    // the box becomes -1 to 4 and, with the margin, -1.125 to 4.125.
    bUsed.Encapsulate(root->GetTransform().Position());
    bUsed.Expand(kReleaseMargin);
    PlayerInZone = true;
    // Listeners run before IsActive changes, here and at the release, so they must go by the
    // argument and not by the flag.
    OnActivationStatusChanged.Invoke(true);
    IsActive = true;
    delayRetriggerTimer = kStandSeconds;
}

void WorldGroundPlayerTrigger::Update() {
    if (delayRetriggerTimer > 0.0f) {
        delayRetriggerTimer -= engine::Time::DeltaTime();
    }
    PlayerController* root = player.Get();
    if (!IsActive || root == nullptr || delayRetriggerTimer > 0.0f) {
        return;
    }
    if (bUsed.Contains(root->GetTransform().Position()) || IsLocked) {
        return;
    }
    OnActivationStatusChanged.Invoke(false);
    IsActive = false;
    PlayerInZone = false;
    delayRetriggerTimer = kRetriggerSeconds;
    // Back to the pad's own box, or each activation would add to the last one's growth.
    bUsed = b;
}

} // namespace game

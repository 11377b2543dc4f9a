/*
 * Flies a ground pickup to the collection sphere that entered its zone. The zone callbacks store
 * the nearby sphere, and Update takes it as the target, waits for the collect delay and a running
 * move to end, then steps toward it until it is close enough to collect. Target and step persist
 * between frames, so OnObjectSpawn clears both before reuse.
 */
#include "game/gameplay/GroundCollectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/control/HapticManager.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerInteractionController.h"

namespace game {

void GroundCollectable::OnObjectSpawn() {
    target = nullptr;
    collectSpeed = 0.0f;
}

void GroundCollectable::OnPlayerEnteredZone(PlayerController* player) {
    playerInZone = player != nullptr ? player->GetPlayerInteractionController() : nullptr;
}

void GroundCollectable::OnPlayerExitZone(PlayerController*) {
    playerInZone = nullptr;
}

void GroundCollectable::OnPlayerExitedZone(PlayerInteractionController*) {
    // Once the delay has run out, leaving no longer cancels the homing.
    if (collectDelay > 0.0f) {
        target = nullptr;
    }
}

void GroundCollectable::AddTween(engine::Tween tween) {
    if (MovementTween.IsActive()) {
        MovementTween.Complete();
    }
    // The completion callback clears whichever move is stored, so the old move is completed before
    // the new one goes in.
    MovementTween = tween;
    engine::Ref<GroundCollectable> self(this);
    MovementTween.OnComplete([self] {
        if (GroundCollectable* pickup = self.Get()) {
            pickup->MovementTween = engine::Tween();
        }
    });
}

void GroundCollectable::Update() {
    if (!target && playerInZone && IsCollectable) {
        target = playerInZone;
        OnPlayerTriggered.Invoke(this, target.Get());
    }
    if (collectDelay > 0.0f) {
        collectDelay -= engine::Time::DeltaTime();
        return;
    }
    PlayerInteractionController* sphere = target.Get();
    if (sphere == nullptr || MovementTween.IsActive()) {
        return;
    }
    // The step grows every frame, so the approach accelerates.
    collectSpeed += kCollectAcceleration * engine::Time::DeltaTime();
    const engine::Vector3 goal =
        sphere->GetTransform().Position() + engine::Vector3(0.0f, kTargetHeight, 0.0f);
    // With 0.02 s frames the step runs 0.01, 0.02, 0.03; MoveTowards stops at the goal instead of
    // overshooting it.
    const engine::Vector3 position =
        engine::Vector3::MoveTowards(GetTransform().Position(), goal, collectSpeed);
    GetTransform().SetPosition(position);
    if (engine::Vector3::Distance(position, goal) < kCollectDistance) {
        HapticManager::PlayHaptic(engine::HapticPreset::Selection);
        CollectThis();
        OnCollected.Invoke(this);
        GetGameObject().SetActive(false);
    }
}

} // namespace game

/*
 * Feeds dynamite sticks to a bomber vehicle while it stands in the box's trigger, faster the
 * longer it stays. The trigger callbacks remember the bomber and count its colliders, and Update
 * turns elapsed time into batches of CollectPiece calls until the bomber is full. The last
 * collider to leave resets the pace. Separate handlers for the held amount switch the guidance
 * arrow to the box on and off.
 */
#include "game/gameplay/DynamiteBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/HapticManager.h"
#include "game/control/PlayerTutorialController.h"
#include "game/control/VehicleUnlockManager.h"
#include "game/gameplay/CollectablePiece.h"
#include "game/vehicle/BomberVehicleController.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/ScriptableVehicle.h"

namespace game {

void DynamiteBox::Declare(engine::Declaration<DynamiteBox>& d) {
    d.Field("CanCollect", &DynamiteBox::CanCollect);
    d.Field("spawnTransform", &DynamiteBox::spawnTransform);
    d.Field("dynamitePrefab", &DynamiteBox::dynamitePrefab);
    d.Field("audioSourceWrapper", &DynamiteBox::audioSourceWrapper);
    d.Field("bomberVehicle", &DynamiteBox::bomberVehicle);
}

void DynamiteBox::Start() {
    VehicleUnlockManager* roster = VehicleUnlockManager::Instance();
    ScriptableVehicle* current = roster != nullptr ? roster->GetCurrentVehicle() : nullptr;
    // The null test matters when bomberVehicle is unset too: two null pointers would compare equal
    // and leave the box active with no vehicle chosen.
    if (current == nullptr || current != bomberVehicle.Get()) {
        GetGameObject().SetActive(false);
    }
}

// Enter and exit both use this filter, so a collider without a rigidbody or outside a bomber is
// left out of both sides of the count.
BomberVehicleController* DynamiteBox::BomberOf(engine::Collider& other) {
    if (other.AttachedRigidbody() == nullptr) {
        return nullptr;
    }
    return other.GetGameObject().GetComponentInParent<BomberVehicleController>();
}

void DynamiteBox::OnTriggerEnter(engine::Collider& other) {
    if (BomberVehicleController* bomber = BomberOf(other)) {
        BomberVehicle = bomber;
        numPlayerTriggersInZone += 1;
    }
}

void DynamiteBox::OnTriggerExit(engine::Collider& other) {
    if (BomberOf(other) == nullptr) {
        return;
    }
    // A vehicle with three colliders counts as 3, so losing one does not end the visit. At zero
    // both timers go back to the slow start for the next visit.
    numPlayerTriggersInZone -= 1;
    if (numPlayerTriggersInZone <= 0) {
        collectionDelay = CollectionTimerMax;
        collectionDelayCurrent = CollectionTimerMax;
    }
}

void DynamiteBox::Update() {
    if (numPlayerTriggersInZone <= 0 || !CanCollect) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // The frame that uses up the delay also returns, so the pieces come on the following frame.
    if (collectionDelay > 0.0f) {
        collectionDelay -= dt;
        return;
    }
    // Makes up for frames longer than the interval: 0.05 s at an interval of 0.02 s gives 3
    // pieces, while 0.016 s at 0.2 s gives 1. The divisor must stay above zero.
    const int batch = static_cast<int>(std::ceil(dt / collectionDelayCurrent));
    for (int i = 0; i < batch; ++i) {
        BomberVehicleController* bomber = BomberVehicle.Get();
        // Tested again for each piece, so a batch stops as soon as the bomber is full.
        if (bomber == nullptr || !bomber->CanCollectAnotherPiece()) {
            break;
        }
        CollectPiece(false);
        if (audioSourceWrapper) {
            audioSourceWrapper->Play();
        }
    }
    // The interval shrinks once per batch, not per piece, and stops at the lower bound.
    collectionDelayCurrent = std::max(collectionDelayCurrent - kIntervalStep, kShortestInterval);
    collectionDelay = collectionDelayCurrent;
}

engine::GameObject* DynamiteBox::SpawnPiece() {
    HapticManager::PlayHaptic(engine::HapticPreset::Selection);
    const engine::Template* prefab = dynamitePrefab.Get();
    if (prefab == nullptr) {
        return nullptr;
    }
    engine::Transform& spawn = spawnTransform ? *spawnTransform : GetTransform();
    engine::GameObject* stick = engine::Instantiate(*prefab, spawn.Position(), spawn.Rotation());
    stick->GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    return stick;
}

// A stick either passes to the bomber or is destroyed here, so none is left lying in the scene
// when the bomber is gone or the prefab lacks a CollectablePiece.
void DynamiteBox::CollectPiece(bool instant) {
    engine::GameObject* stick = SpawnPiece();
    HapticManager::PlayHaptic(engine::HapticPreset::Selection);
    BomberVehicleController* bomber = BomberVehicle.Get();
    CollectablePiece* piece = stick != nullptr ? stick->GetComponent<CollectablePiece>() : nullptr;
    if (bomber != nullptr && piece != nullptr) {
        bomber->CollectPiece(piece, instant);
    } else if (stick != nullptr) {
        engine::Object::Destroy(stick);
    }
}

void DynamiteBox::SetTutorialActivationStatus(bool status) {
    PlayerController* player = PlayerController::Instance();
    PlayerTutorialController* tutorial = player != nullptr ? player->GetPlayerTutorialController() : nullptr;
    if (tutorial == nullptr) {
        return;
    }
    if (status) {
        tutorial->EnqueueArrowTarget(this, GameplayArrow::ArrowType::Green, kArrowPriority);
    } else {
        tutorial->DequeueArrowTarget(this);
    }
}

// Works together with AmountHeldChanged: the arrow goes when the bomber is full and returns when
// it holds 0. Dropping from full to half changes nothing, which keeps the arrow from flickering
// during use.
void DynamiteBox::PlayerFullChanged(bool full) {
    if (full) {
        SetTutorialActivationStatus(false);
    }
}

void DynamiteBox::AmountHeldChanged(int count) {
    if (count == 0) {
        SetTutorialActivationStatus(true);
    }
}

} // namespace game

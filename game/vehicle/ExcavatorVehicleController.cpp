/*
 * Drives a digging arm on the player's model. Trigger and collision callbacks collect cubes in
 * structureColliders; Update prunes that list, picks one cube, turns the arm to it and then moves
 * the bucket along the sweep. Awake has to record the rest pose before Update moves anything.
 * Start sets started, which stays false for a model without a PlayerController above it. Sweep
 * progress and didHitGround are reset together, when there is nothing to dig or the aim is lost.
 */
#include "game/vehicle/ExcavatorVehicleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/control/AudioSourceWrapper.h"
#include "game/control/GameManager.h"
#include "game/gameplay/SphereReach.h"
#include "game/gameplay/StructureColliderCube.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/PlayerFadeController.h"

namespace game {
namespace {

/// The fade look-ahead is this many times the model's sphere reach.
constexpr float kFadeReachFactor = 2.0f;

} // namespace

void ExcavatorVehicleController::Declare(engine::Declaration<ExcavatorVehicleController>& d) {
    d.Field("targetTransform", &ExcavatorVehicleController::targetTransform);
    d.Field("rotationTransform", &ExcavatorVehicleController::rotationTransform);
    d.Field("positionXZCurve", &ExcavatorVehicleController::positionXZCurve);
    d.Field("positionYCurve", &ExcavatorVehicleController::positionYCurve);
    d.Field("excavatorBucketCollider", &ExcavatorVehicleController::excavatorBucketCollider);
    d.Field("colliderActivationTime", &ExcavatorVehicleController::colliderActivationTime);
    d.Field("hitGround", &ExcavatorVehicleController::hitGround);
    d.Field("dirtImpact", &ExcavatorVehicleController::dirtImpact);
}

void ExcavatorVehicleController::Awake() {
    if (rotationTransform) {
        baseRotation = rotationTransform->LocalRotation();
    }
    if (targetTransform) {
        baseLocalPositionForTarget = targetTransform->LocalPosition();
    }
}

void ExcavatorVehicleController::Start() {
    // A model shown away from the player stops here: with started false, Update returns at once
    // and TryAddCandidate takes no cubes.
    if (GetGameObject().GetComponentInParent<PlayerController>() == nullptr) {
        return;
    }
    started = true;
    if (PlayerController* player = PlayerController::Instance()) {
        fadeController = player->GetPlayerFadeController();
    }
    if (PlayerFadeController* fade = fadeController.Get()) {
        fade->AddFadeChecker(this, SphereReach(GetGameObject()) * kFadeReachFactor);
    }
    if (hitGround) {
        // Detached with its world position kept, so the effect stays at the cube where Update puts
        // it instead of moving along with the vehicle.
        hitGround->GetTransform().SetParent(nullptr, true);
    }
    SetBucketCollider(false);
}

void ExcavatorVehicleController::OnDestroy() {
    if (PlayerFadeController* fade = fadeController.Get()) {
        fade->RemoveFadeChecker(this);
    }
}

bool ExcavatorVehicleController::IsLowerLevel(const StructureColliderCube& cube) {
    return !cube.IsEqualLevel && !cube.IsHigherLevel;
}

// Triggers and collisions both end up here, so a cube reported by both must be found in the list
// and not added twice.
void ExcavatorVehicleController::TryAddCandidate(engine::GameObject& object) {
    StructureColliderCube* cube = object.GetComponent<StructureColliderCube>();
    if (!started || cube == nullptr || !IsLowerLevel(*cube)) {
        return;
    }
    const bool listed =
        std::any_of(structureColliders.begin(), structureColliders.end(),
                    [cube](const engine::Ref<StructureColliderCube>& held) { return held.Get() == cube; });
    if (!listed) {
        structureColliders.emplace_back(cube);
    }
}

void ExcavatorVehicleController::RemoveCandidate(engine::GameObject& object) {
    StructureColliderCube* cube = object.GetComponent<StructureColliderCube>();
    // For an object without the component, cube is null and matches only entries whose cube is
    // already gone; Update would drop those too.
    std::erase_if(structureColliders,
                  [cube](const engine::Ref<StructureColliderCube>& held) { return held.Get() == cube; });
}

void ExcavatorVehicleController::OnTriggerEnter(engine::Collider& other) {
    TryAddCandidate(other.GetGameObject());
}

void ExcavatorVehicleController::OnTriggerExit(engine::Collider& other) {
    RemoveCandidate(other.GetGameObject());
}

void ExcavatorVehicleController::OnCollisionEnter(const engine::Collision& collision) {
    TryAddCandidate(collision.GetGameObject());
}

void ExcavatorVehicleController::OnCollisionExit(const engine::Collision& collision) {
    RemoveCandidate(collision.GetGameObject());
}

void ExcavatorVehicleController::SetBucketCollider(bool on) {
    if (engine::Collider* bucket = excavatorBucketCollider.Get()) {
        bucket->SetEnabled(on);
    }
}

void ExcavatorVehicleController::EaseBucketHome(float dt) {
    if (engine::Transform* bucket = targetTransform.Get()) {
        // The clamp keeps a long frame from overshooting: at 0.02 s the bucket covers 0.08 of the
        // remaining way, from 0.25 s on all of it.
        bucket->SetLocalPosition(engine::Vector3::Lerp(bucket->LocalPosition(), baseLocalPositionForTarget,
                                                       std::clamp(kRestRate * dt, 0.0f, 1.0f)));
    }
}

// currentTarget is left alone here, because Update checks it against the list before using it
// again.
void ExcavatorVehicleController::Rest(float dt) {
    didHitGround = false;
    currentEvaluation = 0.0f;
    if (engine::Transform* arm = rotationTransform.Get()) {
        arm->SetLocalRotation(engine::Quaternion::Slerp(arm->LocalRotation(), baseRotation, kRestRate * dt));
    }
    EaseBucketHome(dt);
    SetBucketCollider(false);
}

void ExcavatorVehicleController::Update() {
    if (!started) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    GameManager* manager = GameManager::Instance();
    const bool inPlay = manager != nullptr && manager->CurrentGameState == GameManager::GameState::InGame;
    // Gone cubes leave, and so do cubes that a power change (the max-power powerup ending) made equal or
    // higher: the bucket would rest on a locked cube and hold the vehicle back.
    if (inPlay) {
        std::erase_if(structureColliders, [](const engine::Ref<StructureColliderCube>& held) {
            // The null test has to come first, since the other two read the cube. The distance
            // search below relies on this pass too.
            return held.Get() == nullptr || held->IsDestroyed || !IsLowerLevel(*held);
        });
    }
    engine::Transform* arm = rotationTransform.Get();
    engine::Transform* bucket = targetTransform.Get();
    if (!inPlay || structureColliders.empty() || arm == nullptr || bucket == nullptr) {
        Rest(dt);
        return;
    }
    const bool listed =
        std::any_of(structureColliders.begin(), structureColliders.end(),
                    [this](const engine::Ref<StructureColliderCube>& held) { return held == currentTarget; });
    // A target still listed is kept even when another cube comes nearer, so a sweep under way is
    // not broken off by small moves.
    if (!currentTarget || !listed) {
        const engine::Vector3 here = GetTransform().Position();
        StructureColliderCube* nearest = nullptr;
        float best = 0.0f;
        for (const engine::Ref<StructureColliderCube>& held : structureColliders) {
            const float distance = engine::Vector3::Distance(here, held->GetTransform().Position());
            if (nearest == nullptr || distance < best) {
                nearest = held.Get();
                best = distance;
            }
        }
        currentTarget = nearest;
    }
    const engine::Vector3 cube = currentTarget->GetTransform().Position();
    engine::Vector3 look = cube - arm->Position();
    // Height is dropped so that the aim turns only about the vertical; a look with yaw 0 gives an
    // aim of -90 degrees.
    look.y = 0.0f;
    const engine::Quaternion aim = engine::Quaternion::AngleAxis(kArmYawOffset, engine::Vector3::Up()) *
                                   engine::Quaternion::LookRotation(look);
    arm->SetRotation(engine::Quaternion::Slerp(arm->Rotation(), aim, kAimRate * dt));
    // Measured after this frame's turn. Starting 40 degrees off with frames of 0.02 s, the arm
    // keeps 0.7 of the gap each time: 28, 19.6, 13.7, then 9.6, and the sweep may begin.
    if (engine::Quaternion::Angle(aim, arm->Rotation()) >= kAimTolerance) {
        didHitGround = false;
        currentEvaluation = 0.0f;
        EaseBucketHome(dt);
        return;
    }
    // Progress counts seconds, so a sweep lasts one second and then holds at 1 until a reset.
    currentEvaluation = std::clamp(currentEvaluation + dt, 0.0f, 1.0f);
    const engine::Transform* parent = bucket->Parent();
    // The rest point is worked out in world space each frame, because the bucket's parent can move
    // and the cube's position is a world one.
    const engine::Vector3 rest =
        parent != nullptr ? parent->TransformPoint(baseLocalPositionForTarget) : baseLocalPositionForTarget;
    const float xz = positionXZCurve.Evaluate(currentEvaluation);
    const float y = positionYCurve.Evaluate(currentEvaluation);
    // Each axis goes from rest to cube by its curve's value: rest.x 2, cube.x 6 and xz 0.5 give 4.
    // With y at 1 the height is cube.y + 0.5.
    bucket->SetPosition({rest.x + (cube.x - rest.x) * xz, rest.y + (cube.y + kBucketLift - rest.y) * y,
                         rest.z + (cube.z - rest.z) * xz});
    const bool on = colliderActivationTime <= currentEvaluation;
    SetBucketCollider(on);
    // didHitGround lets the effects through only on the first frame past the threshold; Rest or a
    // lost aim arms them again.
    if (on && !didHitGround) {
        didHitGround = true;
        if (hitGround) {
            hitGround->GetTransform().SetPosition(cube);
            hitGround->Play(true);
        }
        if (dirtImpact) {
            dirtImpact->Play();
        }
    }
}

} // namespace game

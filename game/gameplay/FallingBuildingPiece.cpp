/*
 * Carries a chunk from standing in its structure through falling and settling to being collected
 * or removed. InitializeAwake must run first, then InitializeStart links roofs to their
 * supporter's events. ActivateThis starts the Fall routine, which checks the chunk at the end of
 * each frame until it settles, is collected or is removed. The flags isFalling_, Collected and
 * IsBeingInstantDestroyed steer the routines and callbacks, and each routine holds a Ref to the
 * chunk because it may be destroyed during a wait. Scaling runs in a separate routine that waits
 * for the mesh collider to go.
 */
#include "game/gameplay/FallingBuildingPiece.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/control/AudioManager.h"
#include "game/control/GameManager.h"
#include "game/control/resources/ResourceManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/StructurePlayer.h"

namespace game {
namespace {

// Release: ground chunks are thrown up and away from the player, every chunk gets a random spin.
constexpr float kGroundPush = 5.0f;
// Mixed with a sideways direction of length 1 and normalized to speed 5, this gives about 5
// upwards and only 0.1 sideways, so the chunk hops almost straight up.
constexpr float kGroundPushUp = 50.0f;
// Gives a ground chunk time to leave the ground before the grounded check in Fall may remove it.
constexpr float kGroundKillDelay = 0.5f;
constexpr float kSpin = 5.0f;
constexpr float kBreakShrinkSpeed = 0.5f;
constexpr float kUndoShrinkSpeed = 8.0f;
constexpr float kShrinkDone = 0.00001f;
// Shaking: degrees, and the wobble's rate per second of game time.
constexpr float kShakeAngle = 8.0f;
constexpr float kShakeRate = 50.0f;
// A settled chunk above this height is put down on the ground.
constexpr float kPutDownHeight = 1.0f;
// The pooled effect a dust chunk raises when it breaks away.
constexpr const char* kDustPoolTag = "DustandDebris";

} // namespace

void FallingBuildingPiece::Declare(engine::Declaration<FallingBuildingPiece>& d) {
    d.Inherit<CollectablePiece>();
    d.Field("Rigidbody", &FallingBuildingPiece::Rigidbody);
    d.Field("Collider", &FallingBuildingPiece::Collider);
    d.Field("IsRoof", &FallingBuildingPiece::IsRoof);
    d.Field("IsGround", &FallingBuildingPiece::IsGround);
    d.Field("DestroyOnLanding", &FallingBuildingPiece::DestroyOnLanding);
    d.Field("DoScaleOnBreak", &FallingBuildingPiece::DoScaleOnBreak);
    d.Field("TargetScaleOnBreak", &FallingBuildingPiece::TargetScaleOnBreak);
    d.Field("connectedPiece", &FallingBuildingPiece::connectedPiece);
    d.Field("attachedSystem", &FallingBuildingPiece::attachedSystem);
}

void FallingBuildingPiece::Awake() {
    InitializeAwake();
}

// Safe to call from both Awake and an owner, as only the first call acts. It has to happen while
// the chunk still stands in place, because the pose recorded here is the one shaking swings around
// and returns to. Parts already assigned are kept and only missing ones are looked up.
void FallingBuildingPiece::InitializeAwake() {
    if (initialized_) {
        return;
    }
    if (Rigidbody.Get() == nullptr) {
        Rigidbody = GetComponent<engine::Rigidbody>();
    }
    if (Collider.Get() == nullptr) {
        Collider = GetComponent<engine::MeshCollider>();
    }
    rend_ = GetComponent<engine::MeshRenderer>();
    if (Rigidbody) {
        Rigidbody->SetDetectCollisions(false);
    }
    parentStructure_ = GetComponentInParent<DestructableStructureController>(true);
    startingPosition_ = GetTransform().Position();
    startingRotation_ = GetTransform().Rotation();
    initialized_ = true;
}

void FallingBuildingPiece::InitializeStart() {
    if (IsRoof) {
        FallingBuildingPiece* supporter = connectedPiece.Get();
        // A supporter that is already removed will not raise OnInstantDestroy again, so the roof
        // has to remove itself here instead of subscribing.
        if (supporter == nullptr || supporter->IsBeingInstantDestroyed) {
            InstantDestroyThis();
            return;
        }
        supporterDestroyed_ =
            supporter->OnInstantDestroy.Add(this, [this](FallingBuildingPiece*) { InstantDestroyThis(); });
        supporterBroken_ =
            supporter->OnBroken.Add(this, [this](FallingBuildingPiece*) { OnSupporterBroken(); });
        supporterShake_ =
            supporter->OnShakeStatusChanged.Add(this, [this](bool status) { SetShakingStatus(status); });
    }
    const int layer = GetGameObject().Layer();
    // A chunk already on either chunk layer keeps it, so an earlier SetIntercollisionStatus(false)
    // is not undone.
    if (layer != kChunkLayer && layer != kChunkNoCollideLayer) {
        GetGameObject().SetLayer(kChunkLayer);
    }
}

void FallingBuildingPiece::OnSupporterBroken() {
    if (FallingBuildingPiece* supporter = connectedPiece.Get()) {
        supporter->OnBroken.Remove(supporterBroken_);
    }
    // Set before the release, because ActivateThis reads it to decide on the dust effect.
    IsDust = true;
    ActivateThis();
}

void FallingBuildingPiece::ActivateAfter(float seconds) {
    StartRoutine(Release(seconds));
}

engine::Routine FallingBuildingPiece::Release(float seconds) {
    engine::Ref<FallingBuildingPiece> self(this);
    if (seconds > 0.0f) {
        co_await engine::WaitForSeconds(seconds);
    } else {
        // Even with no delay the release waits a frame, so it does not run inside the caller's own
        // call.
        co_await engine::WaitForNextFrame();
    }
    if (self) {
        self->ActivateThis();
    }
}

void FallingBuildingPiece::ActivateThis() {
    if (Collected || IsBeingInstantDestroyed || isFalling_) {
        return;
    }
    if (Rigidbody) {
        // The body must be dynamic before the push and spin below, since forces have no effect on
        // a kinematic body.
        Rigidbody->SetIsKinematic(false);
        Rigidbody->SetDetectCollisions(true);
    }
    if (attachedSystem) {
        attachedSystem->Stop(true);
    }
    if (DoScaleOnBreak) {
        StartShrink(TargetScaleOnBreak, kBreakShrinkSpeed);
    }
    // Dust needs all of these: a chunk marked as dust, one that stays after landing, and a
    // structure that is a building or forces dust.
    if (const DestructableStructureController* structure = parentStructure_.Get();
        IsDust && !DestroyOnLanding && structure != nullptr &&
        (structure->IsBuilding || structure->ForceUseDust)) {
        if (ResourceManager* pools = ResourceManager::Instance()) {
            pools->SpawnFromPool(kDustPoolTag, GetTransform().Position());
        }
    }
    if (IsGround && Rigidbody) {
        engine::Vector3 away;
        if (StructurePlayer* player = StructurePlayer::Current()) {
            const engine::Vector3 offset = GetTransform().Position() - player->Position();
            // Height is dropped so that only the horizontal direction away from the player counts.
            // VelocityChange below ignores mass, so heavy and light chunks hop alike.
            away = engine::Vector3(offset.x, 0.0f, offset.z).Normalized();
        }
        Rigidbody->AddForce(engine::Vector3(away.x, kGroundPushUp, away.z).Normalized() * kGroundPush,
                            engine::ForceMode::VelocityChange);
        delayKillTimer_ = kGroundKillDelay;
    }
    if (Rigidbody) {
        Rigidbody->AddTorque(engine::Random::InsideUnitSphere() * kSpin, engine::ForceMode::VelocityChange);
    }
    // Must be set before Fall starts, as its loop ends when the flag is false, and before
    // OnBroken, so a listener that calls back into ActivateThis is turned away. OnBroken then
    // releases the roofs hanging on this chunk, and theirs in turn.
    isFalling_ = true;
    HasDisconnected = true;
    StartRoutine(Fall());
    OnBroken.Invoke(this);
    if (!DestroyOnLanding) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->AddFallingPiece(this);
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayFallingClip();
    }
}

engine::Routine FallingBuildingPiece::Fall() {
    engine::Ref<FallingBuildingPiece> self(this);
    while (self && self->isFalling_ && !self->Collected) {
        co_await engine::WaitForEndOfFrame();
        // Everything is checked again after the wait, as the chunk may have been destroyed,
        // settled or collected in the meantime.
        if (!self || !self->isFalling_ || self->Collected) {
            break;
        }
        FallingBuildingPiece& piece = *self;
        const float dt = engine::Time::DeltaTime();
        if (piece.delayKillTimer_ > 0.0f) {
            piece.delayKillTimer_ -= dt;
        }
        if (piece.IsGrounded) {
            if (piece.DestroyOnLanding) {
                if (piece.delayKillTimer_ <= 0.0f) {
                    piece.InstantDestroyThis();
                    break;
                }
                piece.delayKillTimer_ -= dt;
            } else {
                // Contact time adds up across bounces, since leaving the ground does not reset it:
                // 1.5 s, a bounce and a little over 0.5 s more settle the chunk.
                piece.delayGroundedTimer_ += dt;
                if (piece.delayGroundedTimer_ > kSettleDelay) {
                    piece.GroundThis();
                    break;
                }
            }
        } else if (piece.Rigidbody) {
            engine::Transform& transform = piece.GetTransform();
            engine::Vector3 position = transform.Position();
            // Tested before the lift to ground level below, which would otherwise hide it. A chunk
            // at -6 is removed, while one at -2 is put back at 0 and carries on.
            if (position.y < kLostHeight) {
                piece.InstantDestroyThis();
                break;
            }
            if (position.y < 0.0f) {
                position.y = 0.0f;
                transform.SetPosition(position);
                const engine::Vector3 velocity = piece.Rigidbody->Velocity();
                piece.Rigidbody->SetVelocity({velocity.x, 0.0f, velocity.z});
                if (piece.DestroyOnLanding) {
                    piece.InstantDestroyThis();
                    break;
                }
                // Putting the body to sleep makes the next test succeed, so a chunk lifted out of
                // the ground settles in the same frame.
                piece.Rigidbody->Sleep();
            }
            // Also settles chunks that come to rest on something other than the ground layer, such
            // as another chunk, and so never become grounded by contact.
            if (piece.Rigidbody->IsSleeping()) {
                piece.GroundThis();
                break;
            }
        }
        if (piece.isInPlayerCircle_) {
            // Tries to collect only in the frame that crosses the limit: 0.99 s plus 0.02 s
            // triggers it, the frame after does not. Time from separate visits to the sphere adds
            // up.
            const bool wasBelow = piece.delayCollectTimer_ < kCollectDelay;
            piece.delayCollectTimer_ += dt;
            if (wasBelow && piece.delayCollectTimer_ >= kCollectDelay) {
                if (StructurePlayer* player = StructurePlayer::Current()) {
                    piece.CollectThis(*player);
                }
            }
        }
    }
}

// Swaps the falling body for a resting one: kinematic, without shadow, and with a sphere in place
// of its own collider. Clearing isFalling_ first makes the collision callbacks ignore any contact
// lost when that collider goes.
void FallingBuildingPiece::GroundThis() {
    if (!isFalling_) {
        return;
    }
    GetGameObject().SetLayer(kCarriedLayer);
    isFalling_ = false;
    IsGrounded = true;
    engine::Transform& transform = GetTransform();
    // A chunk at 3.4 drops to 0, while one at 0.6 stays where it lies.
    if (const engine::Vector3 position = transform.Position(); position.y > kPutDownHeight) {
        transform.SetPosition({position.x, 0.0f, position.z});
    }
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
    }
    if (rend_) {
        rend_->SetShadowCasting(engine::ShadowCastingMode::Off);
    }
    if (Collider) {
        // Destroyed immediately, so Collider is empty from here on and a waiting Shrink can begin.
        engine::Object::DestroyImmediate(Collider.Get());
    }
    groundedCollider_ = GetGameObject().AddComponent<engine::SphereCollider>();
}

// The capacity check comes before any change, so a chunk refused by a full cargo keeps its body
// and colliders and can be taken later.
void FallingBuildingPiece::CollectThis(StructurePlayer& player) {
    if (Collected || DestroyOnLanding || !player.CanCollectAnotherPiece()) {
        return;
    }
    ActivateCollectedStatus();
    player.CollectPiece(*this);
}

// Setting Collected ends the Fall loop and blocks another release. The colliders are destroyed
// before the body, so neither is left for a moment without one. From here Rigidbody is empty,
// which is why other methods test it before use.
void FallingBuildingPiece::ActivateCollectedStatus() {
    if (IsBeingInstantDestroyed) {
        return;
    }
    GetGameObject().SetLayer(kCarriedLayer);
    Collected = true;
    isFalling_ = false;
    if (Rigidbody) {
        Rigidbody->SetIsKinematic(true);
    }
    if (Collider) {
        engine::Object::DestroyImmediate(Collider.Get());
    }
    if (groundedCollider_) {
        engine::Object::DestroyImmediate(groundedCollider_.Get());
    }
    if (Rigidbody) {
        engine::Object::DestroyImmediate(Rigidbody.Get());
    }
}

// The object is hidden rather than destroyed, so references to it stay valid. The flag is set
// before OnInstantDestroy is raised, so a listener calling back returns at once, and roofs resting
// on this chunk remove themselves through that event.
void FallingBuildingPiece::InstantDestroyThis() {
    if (IsBeingInstantDestroyed) {
        return;
    }
    if (attachedSystem) {
        engine::Object::Destroy(&attachedSystem->GetGameObject());
    }
    IsBeingInstantDestroyed = true;
    isFalling_ = false;
    OnInstantDestroy.Invoke(this);
    GetGameObject().SetActive(false);
    GetTransform().SetPosition(kParkedPosition);
}

void FallingBuildingPiece::SetShakingStatus(bool status) {
    // Ignoring an unchanged status also prevents a second Shake routine from running beside the
    // first.
    if (IsGround || status == isShaking_) {
        return;
    }
    isShaking_ = status;
    if (status) {
        StartRoutine(Shake());
    } else {
        GetTransform().SetRotation(startingRotation_);
    }
    // Passes the status on to roofs that subscribed in InitializeStart, so they shake together
    // with their supporter.
    OnShakeStatusChanged.Invoke(status);
}

engine::Routine FallingBuildingPiece::Shake() {
    engine::Ref<FallingBuildingPiece> self(this);
    while (self && self->isShaking_ && !self->isFalling_) {
        engine::Transform& transform = self->GetTransform();
        // Swings 8 degrees either way about eight times per second. Adding the height shifts the
        // phase, so chunks at different heights do not move in step.
        const float angle =
            kShakeAngle * std::sin(kShakeRate * engine::Time::ScaledTime() + transform.Position().y);
        // Built from the recorded rotation each time, not the current one, so the swings cannot
        // add up to a drift.
        transform.SetRotation(self->startingRotation_ *
                              engine::Quaternion::AngleAxis(angle, engine::Vector3::Forward()));
        co_await engine::WaitForEndOfFrame();
    }
    // HasDisconnected covers a chunk that has already settled or been collected, which is no
    // longer falling but must not jump back to its place in the structure.
    if (self && !self->isFalling_ && !self->HasDisconnected) {
        self->GetTransform().SetPositionAndRotation(self->startingPosition_, self->startingRotation_);
    }
}

void FallingBuildingPiece::SetIntercollisionStatus(bool status) {
    GetGameObject().SetLayer(status ? kChunkLayer : kChunkNoCollideLayer);
}

// Factors multiply over calls: 0.5 followed by 0.8 gives a target local scale of 0.4. The world
// scale is recorded anew on each call, so UndoScale goes back to the size at the latest one.
void FallingBuildingPiece::SetScale(float scale, float speed) {
    previousLossyScale_ = GetTransform().LossyScale();
    ExtraScaleDown = ExtraScaleDown * scale;
    StartShrink(ExtraScaleDown, speed);
}

// Converts the recorded world scale into a local target through the ratio on x, applied to all
// axes. With a recorded 1, a current world scale of 0.5 and a local scale of 0.25, the target is
// 0.5. A factor of 1 means nothing was scaled, and a zero scale would divide by zero.
void FallingBuildingPiece::UndoScale() {
    if (ExtraScaleDown.x == 1.0f) {
        return;
    }
    const float current = GetTransform().LossyScale().x;
    if (current == 0.0f) {
        return;
    }
    StartShrink(GetTransform().LocalScale() * (previousLossyScale_.x / current), kUndoShrinkSpeed);
}

// Stops the previous routine first, so two of them never pull the scale towards different targets.
// UndoScale uses this to grow the chunk as well.
void FallingBuildingPiece::StartShrink(engine::Vector3 target, float speed) {
    StopRoutine(currentScaleDown_);
    currentScaleDown_ = StartRoutine(Shrink(target, speed));
}

engine::Routine FallingBuildingPiece::Shrink(engine::Vector3 target, float speed) {
    engine::Ref<FallingBuildingPiece> self(this);
    while (self && (self->GetTransform().LocalScale() - target).Magnitude() > kShrinkDone) {
        co_await engine::WaitForEndOfFrame();
        if (!self) {
            break;
        }
        // A chunk still falling keeps its size until it settles or is taken.
        if (self->Collider.Get() == nullptr) {
            engine::Transform& transform = self->GetTransform();
            // The speed is the distance covered per second across all three axes: from 1 to 0.5 on
            // each is about 0.87, which takes roughly 1.7 s at speed 0.5.
            transform.SetLocalScale(engine::Vector3::MoveTowards(transform.LocalScale(), target,
                                                                 speed * engine::Time::DeltaTime()));
        }
    }
}

void FallingBuildingPiece::OnCollisionEnter(const engine::Collision& collision) {
    if (isFalling_ && collision.GetGameObject().Layer() == kGroundLayer) {
        IsGrounded = true;
    }
}

void FallingBuildingPiece::OnCollisionExit(const engine::Collision& collision) {
    if (isFalling_ && collision.GetGameObject().Layer() == kGroundLayer) {
        IsGrounded = false;
    }
}

void FallingBuildingPiece::OnTriggerEnter(engine::Collider& other) {
    if (Collected || other.GetGameObject().Layer() != kCollectionSphereLayer) {
        return;
    }
    // A resting chunk is tried at once. One still falling only gets the flag below, and Fall
    // counts the delay before trying.
    if (!isFalling_ || (Rigidbody && Rigidbody->IsKinematic())) {
        if (StructurePlayer* player = StructurePlayer::Current()) {
            CollectThis(*player);
        }
    }
    isInPlayerCircle_ = true;
}

void FallingBuildingPiece::OnTriggerExit(engine::Collider& other) {
    if (!Collected && other.GetGameObject().Layer() == kCollectionSphereLayer) {
        isInPlayerCircle_ = false;
    }
}

// The subscriptions capture this chunk, so they must be removed from a supporter that may outlive
// it. Leaving the manager's list is the counterpart of AddFallingPiece in ActivateThis. During a
// reload all of this is skipped.
void FallingBuildingPiece::OnDestroy() {
    if (GameManager::IsReloading()) {
        return;
    }
    if (FallingBuildingPiece* supporter = connectedPiece.Get()) {
        supporter->OnShakeStatusChanged.Remove(supporterShake_);
        supporter->OnInstantDestroy.Remove(supporterDestroyed_);
        supporter->OnBroken.Remove(supporterBroken_);
    }
    KillCollectionMove();
    if (GameManager::HasInstance()) {
        GameManager::Instance()->RemoveFallingPiece(this);
    }
}

} // namespace game

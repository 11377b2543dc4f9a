/*
 * Takes one block of a structure from the first contact to the release of its chunks.
 * SetLevelDelta compares structure and player level and picks trigger, solid or locked mode. After
 * that the physics callbacks decide: a trigger breaks on entry, while a block loses health in
 * OnCollisionStay. Breaks run through HitThis into KillThis, which releases the chunks, raises the
 * events and destroys the object. The break tuning and the time of the last haptic are static, so
 * all cubes share them.
 */
#include "game/gameplay/StructureColliderCube.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessStateRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/control/ADManager.h"
#include "game/control/DVR.h"
#include "game/control/GameManager.h"
#include "game/control/HapticManager.h"
#include "game/gameplay/DestructableStructureController.h"
#include "game/gameplay/FallingBuildingPiece.h"
#include "game/gameplay/StructurePlayer.h"

namespace game {
namespace {

constexpr int kBreakTypes = 3;
// Wear factors: a locked cube, and an equal-level one (k, smaller on later levels with tuning 2).
constexpr float kLockedBurnDown = 0.25f;
constexpr float kEqualBurnDown = 5.0f;
constexpr float kEqualBurnDownFast = 2.0f;
// Slowdown of a hit: equal level per tuning, any other level.
constexpr float kEqualSlowdown[kBreakTypes] = {0.2f, 0.1f, 0.6f};
constexpr float kOtherSlowdown = 0.6f;
// Pushing against a cube.
constexpr float kContactSlowdown = 0.3f;
// A ram breaks a cube when the vehicle is this close to its full speed.
constexpr float kRamMargin = 0.25f;
// Explosions: magnitude of a volume that is not a sphere, and how it turns into force and radius.
constexpr float kDefaultExplosionMagnitude = 4.26f;
constexpr float kExplosionScale = 7.0f;
constexpr float kExplosionForce = 500.0f;
constexpr float kExplosionRadius = 50.0f;
// Chunks fall after height / this many seconds; the first ones of a cube raise dust.
constexpr float kReleaseHeightRate = 20.0f;
constexpr int kDustChunks = 2;
constexpr float kTouchHold = 0.2f;

} // namespace

void StructureColliderCube::Declare(engine::Declaration<StructureColliderCube>& d) {
    d.Field("ParentStructre", &StructureColliderCube::ParentStructre);
    d.Field("allBuildingPieces", &StructureColliderCube::allBuildingPieces);
    d.Field("col", &StructureColliderCube::col);
}

void StructureColliderCube::SetBreakRemoteConfig() {
    SetBreakSpeedConfig(DVR::BREAK_SPEED_CONFIG());
}

void StructureColliderCube::SetBreakSpeedConfig(int type) {
    // SlowdownFactor uses breakType as an index into kEqualSlowdown, so it must stay within 0..2;
    // a remote value of 7 becomes 2.
    breakType = std::clamp(type, 0, kBreakTypes - 1);
}

void StructureColliderCube::ResetProcessState() {
    breakType = 0;
    // A negative time means that no haptic has played yet, so the next one passes whatever the
    // clock says.
    lastHapticTime = -1.0f;
}

namespace {
const bool structureColliderCubeRegistered = engine::ProcessStateRegistry::Register(
    "StructureColliderCube", &StructureColliderCube::ResetProcessState);
} // namespace

void StructureColliderCube::Start() {
    // SetLevelDelta can switch the mode only once col is set, so an unassigned one is filled from
    // the same object.
    if (col.Get() == nullptr) {
        col = GetComponent<engine::Collider>();
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : allBuildingPieces) {
        // While the cube stands, its own collider takes the hits; the chunks are held still and
        // collide with nothing.
        if (piece && piece->Rigidbody) {
            piece->Rigidbody->SetIsKinematic(true);
            piece->Rigidbody->SetDetectCollisions(false);
        }
    }
}

void StructureColliderCube::SetLevelDelta(int playerLevel) {
    DestructableStructureController* structure = ParentStructre.Get();
    IsHigherLevel = false;
    // A missing structure or a negative relative level counts as below the player. Otherwise level
    // 5 against player level 3 gives 2, which means locked.
    int delta = structure == nullptr || structure->RelativeStructureLevel < 0
                    ? -1
                    : structure->StructureLevel - playerLevel;
    // Taken before the forced-solid case below changes delta, so the slowdown still follows the
    // real levels.
    IsEqualLevel = delta == 0;
    const StructurePlayer* player = StructurePlayer::Current();
    if (player != nullptr && player->ForceCubesSolid()) {
        delta = structure != nullptr && structure->IsBuilding ? 1 : 0;
    }
    const bool allowOptimized = structure != nullptr && structure->AllowOptimizedFalling;
    // At delta 0, tuning 1 makes the cube a trigger, while tunings 0 and 2 leave it solid.
    const bool trigger = breakType == 1 ? delta < 1 : delta < 0;
    if (col) {
        col->SetIsTrigger(trigger);
    }
    if (allowOptimized) {
        for (const engine::Ref<FallingBuildingPiece>& piece : allBuildingPieces) {
            if (piece) {
                // Only chunks of a trigger cube below the player's level get false; an equal-level
                // trigger under tuning 1 still gets true.
                piece->SetIntercollisionStatus(trigger ? IsEqualLevel : true);
            }
        }
    }
    if (trigger) {
        // Triggers need no wear factor, since they break on entry and never wear down in
        // OnCollisionStay.
        return;
    }
    if (delta > 0) {
        burnDownTime_ = kLockedBurnDown;
        IsHigherLevel = true;
        return;
    }
    const float k = breakType == 2 && GameManager::LevelOnCurrent() > 0 ? kEqualBurnDownFast : kEqualBurnDown;
    const engine::Vector3 scale = GetTransform().LossyScale();
    // Wear slows as the shorter horizontal side grows: with k = 5 a side of 2 gives 2.5. A side of
    // 0.5 would give 10, but the clamp holds it at 5.
    burnDownTime_ = k * std::clamp(1.0f / std::min(scale.x, scale.z), 0.0f, 1.0f);
    if (structure != nullptr && structure->ForceQuickFall && col) {
        // Only delta 0 gets this far, so quick fall turns a solid cube into a trigger but leaves a
        // locked one closed.
        col->SetIsTrigger(true);
    }
}

float StructureColliderCube::SlowdownFactor() const {
    return IsEqualLevel ? kEqualSlowdown[breakType] : kOtherSlowdown;
}

float StructureColliderCube::ExplosionMagnitude(const engine::Collider& other) const {
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&other)) {
        return sphere->Radius() * other.GetTransform().LocalScale().x;
    }
    return kDefaultExplosionMagnitude;
}

void StructureColliderCube::HitThis(bool doSlow) {
    StructurePlayer* player = StructurePlayer::Current();
    if (doSlow && player != nullptr) {
        player->TryAddSlowdown(SlowdownFactor(), false);
    }
    // The persistent manager registers at start; a hit must not search the scene for it.
    if (ADManager::HasInstance()) {
        ADManager::Instance()->OnInterstitialTrigger(false);
    }
    KillThis();
}

void StructureColliderCube::Explode(engine::Vector3 position, float magnitude) {
    HitThis(true);
    // Magnitude 7 gives the full force of 500 and radius of 50; the default 4.26 gives about 304
    // and 30.
    const float scale = magnitude / kExplosionScale;
    for (const engine::Ref<FallingBuildingPiece>& piece : allBuildingPieces) {
        if (piece && piece->Rigidbody) {
            piece->Rigidbody->AddExplosionForce(scale * kExplosionForce, position, scale * kExplosionRadius);
        }
    }
}

void StructureColliderCube::KillThis() {
    // Several contacts can break the same cube, and without this check its chunks would be
    // released and its claim raised again.
    if (IsDestroyed) {
        return;
    }
    int present = 0;
    for (const engine::Ref<FallingBuildingPiece>& ref : allBuildingPieces) {
        FallingBuildingPiece* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        // Counts only chunks that exist, so empty references do not use up the dust places.
        piece->IsDust = present < kDustChunks;
        ++present;
        // Higher chunks wait longer, so the collapse runs from the bottom up: 0.5 s at height 10,
        // 1.5 s at height 30.
        piece->ActivateAfter(piece->GetTransform().Position().y / kReleaseHeightRate);
    }
    // Set before the events, so a listener that hits this cube again is stopped by the check at
    // the top.
    IsDestroyed = true;
    OnClaimed.Invoke(this);
    OnDestroyed.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

void StructureColliderCube::OnLoadRemoveItem() {
    for (const engine::Ref<FallingBuildingPiece>& piece : allBuildingPieces) {
        if (piece) {
            piece->InstantDestroyThis();
        }
    }
    // OnClaimed is not raised here: the save already lists this cube, and its claim must not be
    // recorded a second time.
    IsDestroyed = true;
    OnDestroyed.Invoke(this);
    engine::Object::Destroy(&GetGameObject());
}

void StructureColliderCube::SetHitStatus(bool status) {
    if (status) {
        // Renewed even when the status is unchanged, so the chunks shake until 0.2 s after the
        // last touch.
        activeHitTimer_ = kTouchHold;
    }
    if (status == activeHitStatus_) {
        return;
    }
    // Must be true before HoldTouch starts, because its loop ends as soon as it finds the status
    // false.
    activeHitStatus_ = status;
    if (status) {
        StartRoutine(HoldTouch());
    }
    for (const engine::Ref<FallingBuildingPiece>& piece : allBuildingPieces) {
        if (piece) {
            piece->SetShakingStatus(status);
        }
    }
}

engine::Routine StructureColliderCube::HoldTouch() {
    // Counts down only while touched, so standing cubes cost nothing per frame.
    engine::Ref<StructureColliderCube> self(this);
    while (self && self->activeHitStatus_) {
        co_await engine::WaitForNextFrame();
        // The cube may have been destroyed during the wait, so the reference is tested again
        // before its members are used.
        if (!self) {
            break;
        }
        self->activeHitTimer_ -= engine::Time::DeltaTime();
        if (self->activeHitTimer_ <= 0.0f) {
            self->SetHitStatus(false);
        }
    }
}

void StructureColliderCube::CalculateHaptic() {
    const float now = engine::Time::ScaledTime();
    // The time is shared, so many cubes touched together give one haptic per 0.2 s, not one each.
    if (lastHapticTime >= 0.0f && now - lastHapticTime < hapticDelay) {
        return;
    }
    lastHapticTime = now;
    HapticManager::PlayHaptic(IsHigherLevel ? engine::HapticPreset::LightImpact
                                            : engine::HapticPreset::Selection);
}

void StructureColliderCube::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.GetGameObject().Layer();
    // Other trigger volumes do not break cubes; explosion volumes are let through although they
    // may be triggers.
    if (IsDestroyed || layer == kIgnoredLayer || (other.IsTrigger() && layer != kExplosionLayer)) {
        return;
    }
    if (layer != kExplosionLayer) {
        CalculateHaptic();
        HitThis(other.GetGameObject().Tag() != "NoSlow");
        return;
    }
    // An explosion trigger also arrives here when the cube itself is solid or locked, and a locked
    // cube withstands it.
    if (!IsHigherLevel) {
        Explode(other.GetTransform().Position(), ExplosionMagnitude(other));
    }
}

void StructureColliderCube::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.GetCollider();
    const int layer = collision.GetGameObject().Layer();
    if (IsDestroyed || layer == kIgnoredLayer) {
        return;
    }
    // An explosion needs a rigidbody, whose position becomes the centre of the push. Without one,
    // or against a locked cube, the hit counts as an ordinary contact.
    if (!IsHigherLevel && layer == kExplosionLayer && collision.GetRigidbody() != nullptr) {
        Explode(collision.GetRigidbody()->GetTransform().Position(), ExplosionMagnitude(*other));
        return;
    }
    CalculateHaptic();
    SetHitStatus(true);
    StructurePlayer* player = StructurePlayer::Current();
    if (player == nullptr) {
        return;
    }
    // A locked cube only passes the impulse to the player, whereas a solid one breaks at once
    // under a ram: with a full speed of 10, anything above 9.75.
    if (IsHigherLevel) {
        player->OnHitPost(collision.Impulse().Magnitude());
    } else if (player->CurrentMovementSpeed() > player->MovementSpeed() - kRamMargin) {
        health01_ -= 1.0f;
        HitThis(true);
    }
}

void StructureColliderCube::OnCollisionStay(const engine::Collision& collision) {
    if (IsDestroyed || collision.GetGameObject().Layer() == kIgnoredLayer) {
        return;
    }
    StructurePlayer* player = StructurePlayer::Current();
    if (player == nullptr) {
        return;
    }
    player->TryAddSlowdown(kContactSlowdown, IsHigherLevel);
    const float bonus = ParentStructre ? ParentStructre->BonusDamageAdder : 0.0f;
    // With damage 2, no bonus and a 0.02 s step, factor 5 takes 0.2 per step, so the cube lasts
    // about five steps; a locked cube at 0.25 loses 0.01 and lasts about a hundred.
    health01_ = std::clamp(health01_ - (player->CurrentDamage() + bonus) * engine::Time::FixedDeltaTime() *
                                           burnDownTime_,
                           0.0f, 1.0f);
    CalculateHaptic();
    SetHitStatus(true);
    if (health01_ <= 0.0f) {
        HitThis(true);
    }
}

} // namespace game
